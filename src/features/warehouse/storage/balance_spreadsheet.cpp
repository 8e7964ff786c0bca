/*
 * Turns balance rows into a table of plain values with a heading row and passes it to the general
 * spreadsheet writer, whose result it returns.
 */
#include "features/warehouse/storage/balance_spreadsheet.h"

#include "utils/spreadsheet.h"
#include "utils/translations.h"

bool writeBalanceSpreadsheet(const QString& path, const QList<Storage>& rows, const QString& language)
{
    const QString nameKey = QStringLiteral("name_") + language;
    // The order here must match the order of values appended for each row below.
    QList<QVariantList> sheet{{QStringLiteral("№"), i18n::tr("name"), i18n::tr("amount"), i18n::tr("measurement"),
                               i18n::tr("must be")}};
    for (const Storage& row : rows) {
        // A missing product, unit or translation leaves an empty cell; the row itself is kept.
        const QString name = row.product ? row.product->getProp(nameKey).value_or(QString()) : QString();
        const QString unit =
            row.product && row.product->measure ? row.product->measure->getProp(nameKey).value_or(QString()) : QString();
        sheet.append({row.id, name, row.amount, unit, row.defaultAmount});
    }
    return writeSpreadsheet(path, QStringLiteral("sheet"), sheet);
}

QString balanceSpreadsheetPath()
{
    return documentsFilePath(QStringLiteral("storage.xlsx"));
}
