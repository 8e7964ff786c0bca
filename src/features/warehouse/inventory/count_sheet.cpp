/*
 * Turns a count into spreadsheet rows, the heading first. The heading and the lines add their two
 * sum columns under the same flag, so a column changed in one place must be changed in the other:
 * an open count has four columns, a completed one six.
 */
#include "features/warehouse/inventory/count_sheet.h"

#include "features/warehouse/document_texts.h"
#include "utils/spreadsheet.h"
#include "utils/translations.h"

QList<QVariantList> countSheet(const Inventory& count)
{
    const bool completed = count.completedAt.has_value();
    QVariantList heading{i18n::tr("name"), i18n::tr("amount before inventory"), i18n::tr("amount after inventory")};
    if (completed) {
        heading << i18n::tr("sum before inventory") << i18n::tr("sum after inventory");
    }
    heading << i18n::tr("type");
    QList<QVariantList> rows{heading};
    for (const InventoryItems& line : count.items) {
        QVariantList row{documents::interfaceName(line.product), line.amountBefore, line.amountAfter};
        if (completed) {
            row << moneyCell(line.costPriceBefore) << moneyCell(line.costPriceAfter);
        }
        // Type 2 reads "product"; every other value reads "stuff".
        row << i18n::tr(line.type == 2 ? "product" : "stuff");
        rows.append(row);
    }
    return rows;
}

QString countExportPath(const Inventory& count)
{
    return documentsFilePath(QStringLiteral("inventory_%1.xlsx").arg(count.id));
}

QString countSheetName(const Inventory& count)
{
    return QStringLiteral("№%1").arg(count.id);
}
