#pragma once

#include "repository/models/action/inventory.h"

#include <QList>
#include <QString>
#include <QVariantList>

// A count's lines as a spreadsheet, in the columns of the page that shows the count: name, amount
// before and after, type; a completed count also has its sums before and after, as money.
QList<QVariantList> countSheet(const Inventory& count);

// Where a count exports by default: "inventory_<id>.xlsx" in the documents.
QString countExportPath(const Inventory& count);
// The sheet's name: "№" and the count's id.
QString countSheetName(const Inventory& count);
