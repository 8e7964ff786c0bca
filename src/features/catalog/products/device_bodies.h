#pragma once

#include <QJsonObject>
#include <QString>

struct Product;

// What the device agent is sent for a product: the scales' upload item and the label job.

// Sold by weight: its unit is named (its own "name", else in the interface language) exactly
// one of the kilogram spellings the scales know. A product without a unit is sold by the piece.
bool isWeightProduct(const Product& product);

// "id", "price", "name", "groupCode" (21 by weight, else 20), "goodType" (0 by weight, else 1).
QJsonObject scaleUploadItem(const Product& product);

// The most labels one job may ask for; the device agent refuses more, so the copies field stops here.
inline constexpr int kMaxLabelCopies = 1000;

// "id", "name", "barcode", "price", "copy", "path".
QJsonObject labelPrintBody(const Product& product, int copies, const QString& templatePath);
