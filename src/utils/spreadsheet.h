#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// A workbook of one sheet, written the one way every export of the program writes: the library
// writes a scratch file beside the target, which is then moved over the target in one step, so a
// failed export never leaves a broken file where the last good one was.
//
// A cell holding a number (int, double...) is written as a number, anything else as its text; an
// invalid QVariant leaves the cell empty. Replaces a file of that name. False when the file
// cannot be written. Touches nothing shared: safe off the event loop.
//
//   writeSpreadsheet(path, QStringLiteral("sheet"), {{"ID", "Name"}, {1, "Tea"}});
bool writeSpreadsheet(const QString& path, const QString& sheetName, const QList<QVariantList>& rows);

// A file name in the user's documents folder.
QString documentsFilePath(const QString& fileName);
