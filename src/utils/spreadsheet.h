#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// An amount of money: a number that the sheet shows with two decimals and thousands grouped, so
// that it reads like the lists on screen and still adds up in the spreadsheet.
struct MoneyCell {
    double value = 0;
};
Q_DECLARE_METATYPE(MoneyCell)

QVariant moneyCell(double value);

// A workbook of one sheet, written the one way every export of the program writes: the library
// writes a scratch file beside the target, which is then moved over the target in one step, so a
// failed export never leaves a broken file where the last good one was.
//
// A cell holding a number (int, double...) is written as a number, a moneyCell as a number shown
// "#,##0.00", anything else as its text; an invalid QVariant leaves the cell empty. Replaces a
// file of that name. False when the file cannot be written. Touches nothing shared: safe off the
// event loop.
//
//   writeSpreadsheet(path, QStringLiteral("sheet"), {{"ID", "Name", "Price"}, {1, "Tea", moneyCell(12.5)}});
bool writeSpreadsheet(const QString& path, const QString& sheetName, const QList<QVariantList>& rows);

// A file name in the user's documents folder.
QString documentsFilePath(const QString& fileName);
