/*
 * Turns an order into a complete HTML page and works out the figures printed at its foot.
 * getReceiptContent first asks totals for the sums, then appends the page from top to bottom: head
 * with inline styles, company and order number, details, the table of items, the footer and the
 * grand total. Texts from the order pass through escaped before they go between tags. Nothing here
 * is kept between calls.
 */
#include "features/reports/receipt/receipt_document.h"

#include "utils/formats.h"

#include <QtMath>

namespace {

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// An item without a product gives an empty name cell; a product without a name falls back to its
// nameRu.
QString productName(const OrderItems& item)
{
    if (!item.product) {
        return {};
    }
    return item.product->name.value_or(item.product->nameRu);
}

// Label and figure are escaped here, so callers pass plain text; style goes into the tag as it is
// and must stay a fixed literal. The three texts are filled in one pass, so a percent sign with a
// digit inside a label is not taken for a place.
QString footerLine(const QString& label, const QString& figure, const QString& style = {})
{
    return QStringLiteral("<tr%1><td>%2</td><td class=\"right\"><b>%3</b></td></tr>\n")
        .arg(style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style), escaped(label), escaped(figure));
}

// The body's 576 pixels repeat ReceiptDocument::width, which sets the renderer's window: change
// both together. The grey body behind the white receipt matters too, because
// ReceiptDialog::trimmed finds the end of the receipt by that difference in colour.
const char* styleSheet = R"CSS(
  html, body { margin: 0; padding: 0; }
  body { width: 576px; font-family: Arial, sans-serif; font-size: 1.8em; background: #e6e6e6; color: #000; }
  .receipt { background: #fff; max-width: 576px; margin: 0 auto; padding: 5px 0; }
  .center { text-align: center; }
  .right { text-align: right; }
  hr { border: none; border-top: 1px dashed #000; margin: 8px 0; }
  h2 { margin: 4px 0; }
  .num { font-size: 50px; }
  .details { font-size: 1.1em; padding: 0 8px; }
  table { width: 100%; border-collapse: collapse; }
  .items { font-size: 0.8em; }
  .items th, .items td { border-bottom: 1px solid #000; padding: 2px 8px; }
  .footer td { padding: 2px 8px; }
  .total { font-size: 1.8em; font-weight: bold; text-align: center; }
)CSS";

}  // namespace

// Two items at 15000 sum to 30000; a waiter's 10 percent adds 3000 and a discount of 1000 leaves
// 32000. The discount comes off after the service is worked out, so it does not lower the service
// charge.
ReceiptDocument::Totals ReceiptDocument::totals(const Orders& order, std::optional<double> waiterPercent)
{
    Totals totals;
    for (const OrderItems& item : order.items) {
        totals.items += item.amount * item.price;
    }
    // The role is optional and is tested before its name is read; another role leaves
    // servicePercent empty, which drops the service line from the receipt.
    const bool waiter = order.user.role && order.user.role->name == QLatin1String("waiter");
    if (waiter) {
        // Neither the order nor the company knowing a percent means no service at all: the
        // line says 0.0 and charges nothing, rather than a percent it does not show.
        totals.servicePercent = order.price.percent.value_or(waiterPercent.value_or(0));
        totals.service = totals.items / 100 * *totals.servicePercent;
    }
    totals.total = totals.items + totals.service - order.price.discount;
    return totals;
}

QString ReceiptDocument::getReceiptContent(const Orders& order, const QDateTime& printed,
                                           std::optional<double> waiterPercent)
{
    const Totals sums = totals(order, waiterPercent);
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
                           // No scripts and nothing fetched, whatever a text might hold.
                           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
                           "<title>reciept</title>\n");
    html += QStringLiteral("<style>%1</style>\n</head>\n<body>\n<div class=\"receipt\">\n").arg(QString::fromUtf8(styleSheet));

    html += QStringLiteral("<div class=\"center\"><h2>%1</h2><div>Счет № <b class=\"num\">%2</b></div></div>\n")
                .arg(escaped(order.user.company.name))
                .arg(order.num);
    html += QStringLiteral("<hr>\n<div class=\"center\" style=\"width: 60%; margin: 0 auto;\"></div>\n");

    html += QStringLiteral("<div class=\"details\">Распечатано: <b>%1</b><br>Ответственный: <b>%2</b><br>Коммент: <b>%3</b></div>\n")
                .arg(escaped(printed.toString(QString::fromLatin1(formats::dotTimePattern))),
                     escaped(order.user.firstName), escaped(order.comment.value_or(QString())));
    html += QStringLiteral("<hr>\n");

    html += QStringLiteral("<table class=\"items\">\n<tr><th style=\"width: 60%; text-align: left;\">Наименование</th>"
                           "<th style=\"width: 15%; text-align: left;\">Кол-во</th>"
                           "<th style=\"width: 25%; text-align: right;\">Сумма</th></tr>\n");
    for (const OrderItems& item : order.items) {
        // Only the printed line is rounded to hundredths, 0.333 × 10 giving 3.33; totals adds the
        // unrounded products.
        const double line = std::round(item.amount * item.price * 100) / 100;
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"right\">%3</td></tr>\n")
                    .arg(escaped(productName(item)), escaped(formats::decimalText(item.amount)),
                         escaped(formats::formattedNumber(line)));
    }
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<table class=\"footer\">\n");
    html += footerLine(QStringLiteral("Сумма заказа:"), formats::formattedNumber(sums.items), QStringLiteral("font-size: 1.2em;"));
    // Cash is what the terminal did not take: a sum of 32000 with 20000 by terminal prints 12000.
    html += footerLine(QStringLiteral("Наличные: "), formats::formattedNumber(order.price.sum - order.price.terminal));
    html += footerLine(QStringLiteral("Терминал: "), formats::formattedNumber(order.price.terminal));
    html += footerLine(QStringLiteral("Скидка: "), formats::formattedNumber(order.price.discount));
    if (sums.servicePercent) {
        // The percent replaces the first place and the sign after it is printed, so 10 reads as
        // 10.0%.
        html += footerLine(QStringLiteral("Облуживаниe %1%: ").arg(formats::decimalText(*sums.servicePercent)),
                           formats::formattedNumber(sums.service));
    }
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<div class=\"total\">Итого: %1</div>\n").arg(escaped(formats::formattedNumber(sums.total)));
    html += QStringLiteral("<hr>\n</div>\n</body>\n</html>\n");
    return html;
}
