#pragma once

#include "repository/models/action/storage.h"

#include <QList>
#include <QString>

// The balances as a workbook of one sheet: "№", the name and unit in the given language, the
// amount and the "must be" level, one row per balance in order. Written beside the target and
// moved over it at the end. False when the file cannot be written. Safe off the event loop.
bool writeBalanceSpreadsheet(const QString& path, const QList<Storage>& rows, const QString& language);

// Where the balance pages export: "storage.xlsx" in the user's documents.
QString balanceSpreadsheetPath();
