/*
 * Flattens products into rows of cells under a fixed header and leaves the writing of the file to
 * writeSpreadsheet.
 */
#include "features/catalog/products/product_spreadsheet.h"

#include "utils/formats.h"
#include "utils/spreadsheet.h"
#include "features/catalog/products/product_texts.h"
#include "repository/models/catalog/product.h"

bool writeProductSpreadsheet(const QString& path, const QList<Product>& products)
{
    QList<QVariantList> rows{{QStringLiteral("ID"), QStringLiteral("Наименование"), QStringLiteral("Цена"),
                              QStringLiteral("Штрих-код"), QStringLiteral("Ед.изм.")}};
    for (const Product& product : products) {
        // The cells follow the order of the header above, so a change to one needs the same change
        // in the other. A missing price or barcode becomes an empty text, which keeps the unit in
        // the fifth column.
        rows.append({product.id, interfaceName(product),
                     product.price ? formats::decimalText(*product.price) : QString(),
                     product.barcode.value_or(QString()), unitName(product)});
    }
    return writeSpreadsheet(path, QStringLiteral("sheet"), rows);
}

QString productSpreadsheetPath()
{
    return documentsFilePath(QStringLiteral("prodlist.xlsx"));
}
