#pragma once

#include <QJsonArray>
#include <QString>

// The rows of the first sheet of an xlsx file as arrays of five cells (texts and numbers, "" for
// an empty cell), read by Python's standard library so that our writer is checked by another
// reader. Empty when the file cannot be read.
QJsonArray xlsxRows(const QString& path);
