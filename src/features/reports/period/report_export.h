#pragma once

#include "utils/forms/date_time_range.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

// The path a report's export writes by default: "<name>_<first day>_<last day>.xlsx" in the user's
// documents folder.
QString reportExportPath(const QString& name, const DateTimeRange& period);

// Writes rows off the event loop as a workbook of one sheet to target. The spinner shows
// meanwhile; a failure says "file is not saved". done gets target, or the empty text when nothing
// was written, on context's thread while context lives.
void exportSheet(const QObject* context, const QString& target, const QString& sheetName, QList<QVariantList> rows,
                 std::function<void(const QString& written)> done = {});

// Writes a report's table off the event loop, as the sheet named after the period, to path (the
// default path when empty). The spinner shows meanwhile; a failure says "file is not saved".
// done gets the file written, or the empty text, on context's thread while context lives.
void exportReport(const QObject* context, const QString& name, const DateTimeRange& period, QList<QVariantList> rows,
                  std::function<void(const QString& written)> done = {}, const QString& path = {});
