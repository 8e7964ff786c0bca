/*
 * Turns text into a barcode as an SVG string, entirely in memory. buildBarcode() has zint encode
 * the data and lay it out as a vector, and svgFromVector() writes that vector's shapes out as SVG
 * elements. An empty result means failure; when zint refuses the data or the drawing, its message
 * goes to the log.
 */
#include "utils/barcode_builder.h"

#include <QDebug>

#include <zint.h>

#include <memory>

namespace {

int zintSymbology(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::QrCode:
        return BARCODE_QRCODE;
    case BarcodeSymbology::Ean13:
        return BARCODE_EANX;
    case BarcodeSymbology::Code128:
        return BARCODE_CODE128;
    }
    return BARCODE_CODE128;
}

QString num(float value)
{
    // Two decimals and a point whatever the system's locale, as SVG requires: 2.5 becomes 2.50.
    return QString::number(static_cast<double>(value), 'f', 2);
}

QString escapeXml(const QString& text)
{
    return text.toHtmlEscaped();
}

// zint of this release draws to memory only as a vector; turning that into SVG keeps files and
// temporary paths out of the way.
QString svgFromVector(const zint_vector& vector)
{
    QString svg;
    svg += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    svg += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">\n")
               .arg(num(vector.width), num(vector.height));
    // The white ground comes first, since SVG paints later elements over earlier ones.
    svg += QStringLiteral("<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#FFFFFF\"/>\n")
               .arg(num(vector.width), num(vector.height));
    for (auto* rect = vector.rectangles; rect; rect = rect->next) {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(num(rect->x), num(rect->y), num(rect->width), num(rect->height),
                        rect->colour == 8 ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000"));
    }
    for (auto* circle = vector.circles; circle; circle = circle->next) {
        const QString colour = circle->colour ? QStringLiteral("#FFFFFF") : QStringLiteral("#000000");
        const float radius = circle->diameter / 2;
        if (circle->width > 0) {
            // A stroke lies half inside and half outside its radius. For diameter 10 and width 2
            // the radius becomes 6, and the ring covers 5 to 7 from the centre, leaving the inner
            // diameter whole.
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" stroke-width=\"%5\"/>\n")
                       .arg(num(circle->x), num(circle->y), num(radius + circle->width / 2), colour,
                            num(circle->width));
        } else {
            svg += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                       .arg(num(circle->x), num(circle->y), num(radius), colour);
        }
    }
    for (auto* string = vector.strings; string; string = string->next) {
        const char* anchor = string->halign == 1 ? "start" : string->halign == 2 ? "end" : "middle";
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(string->text), string->length);
        // All values go into one arg() call, which does not search inserted text again, so a "%1"
        // within the barcode's own text stays as it is.
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\" font-family=\"Helvetica, sans-serif\" font-size=\"%4\">%5</text>\n")
                   .arg(num(string->x), num(string->y), QLatin1String(anchor), num(string->fsize),
                        escapeXml(text));
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

}  // namespace

QString buildBarcode(BarcodeSymbology symbology, const QString& data)
{
    // Frees the symbol on each way out, together with the vector and the error text it holds.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol) {
        return {};
    }
    symbol->symbology = zintSymbology(symbology);
    // Tells zint to read the input as UTF-8, which is what toUtf8() below delivers.
    symbol->input_mode = UNICODE_MODE;
    const QByteArray bytes = data.toUtf8();
    const int encoded = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                        static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are only warnings, and the barcode is still drawn.
    if (encoded >= ZINT_ERROR) {
        qWarning().noquote() << "barcode refused:" << symbol->errtxt;
        return {};
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        qWarning().noquote() << "barcode not drawn:" << symbol->errtxt;
        return {};
    }
    // The string is complete before the symbol, which owns the vector, is released.
    return svgFromVector(*symbol->vector);
}
