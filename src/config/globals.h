#pragma once

#include "repository/models/action/libra.h"
#include "repository/models/action/pending_income_row.h"
#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/role.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/catalog/user.h"

#include <QList>
#include <QString>

#include <optional>

// The program-wide state every page may read. Start-up fills the local values before the first
// frame; the session and the pages named beside each member write the rest.
struct Globals {
    QString lang = QStringLiteral("ru");             // start-up, company settings
    bool singleTitle = true;                         // start-up, company settings
    std::optional<QString> domain;                   // installation
    std::optional<QString> token;                    // session
    std::optional<User> currentUser;                 // session
    QList<Filial> filialList;                        // session: read before any record bound to a branch
    QList<Role> roleList;                            // session
    QList<Tables> tableList;                         // tables page
    QList<PendingIncomeRow> incomeDataList;          // start-up, warehouse income
    QList<Libra> libraList;                          // start-up, scales
    std::optional<QString> barcodeFilePath;          // start-up, label settings
    std::optional<double> percent;                   // home, company settings
    std::optional<double> waiterPercent;             // home, company settings
    QString start;                                   // invoice period filters (sendFormat)
    QString end;
};

Globals& globals();
