#pragma once

#include <QString>

enum class BarcodeSymbology { QrCode, Ean13, Code128 };

// The SVG text of the barcode, drawn by zint; the empty text when zint refuses the data (an
// EAN-13 with letters, say). The reason goes to the log.
QString buildBarcode(BarcodeSymbology symbology, const QString& data);
