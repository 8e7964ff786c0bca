#pragma once

#include <QList>
#include <QString>

struct Product;

// The products as a workbook of one sheet "sheet": the header row "ID", "Наименование", "Цена",
// "Штрих-код", "Ед.изм." (in Russian whatever the interface speaks), then one row per product
// in order: id (a number), name and unit in the interface language, price as the price input
// shows it, barcode. Replaces a file of that name. False when the file cannot be written.
bool writeProductSpreadsheet(const QString& path, const QList<Product>& products);

// Where the products page exports: "prodlist.xlsx" in the user's documents.
QString productSpreadsheetPath();
