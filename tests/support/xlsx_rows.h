#pragma once

#include <QJsonArray>
#include <QString>

// The rows of the first sheet of an xlsx file as arrays of five cells, more when a row has more
// (texts and numbers, "" for an empty cell), read by Python's standard library so that our writer is checked by another
// reader. Empty when the file cannot be read.
QJsonArray xlsxRows(const QString& path);

// The number format of each cell of the first sheet, laid out as xlsxRows lays out the values:
// the format's code ("#,##0.00"), "" for a cell shown as it is (no format, or "General").
QJsonArray xlsxNumberFormats(const QString& path);

// The name of the first sheet of an xlsx file; empty when the file cannot be read.
QString xlsxFirstSheetName(const QString& path);
