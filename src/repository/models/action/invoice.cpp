/*
 * Reads incoming invoices: Invoice::read takes the invoice's own members and has its optional list
 * built from InvoiceItems. A line's attributes have no record type and stay as Qt's JSON.
 */
#include "repository/models/action/invoice.h"

#include "repository/json/json_fields.h"

InvoiceItems InvoiceItems::read(const JsonValue& value)
{
    const JsonFields json(value, "InvoiceItems");
    InvoiceItems item;
    item.id = json.requiredInt("id");
    item.product = json.record<Product>("product");
    item.price = json.requiredReal("price");
    item.amount = json.requiredReal("amount");
    // The kind is checked by hand here because toArray gives an empty array for an object or a
    // text, so a wrong value would otherwise pass as a line with an empty attribute list.
    if (const auto attributes = json.optionalValue("attributes")) {
        if (!attributes->isArray()) {
            json.fail("attributes", "a list");
        }
        item.attributes = attributes->toQJsonValue().toArray();
    }
    return item;
}

InvoiceItems InvoiceItems::fromJson(const QJsonObject& json)
{
    return readFromQJson<InvoiceItems>(json);
}

Invoice Invoice::read(const JsonValue& value)
{
    const JsonFields json(value, "Invoice");
    Invoice invoice;
    invoice.id = json.requiredInt("id");
    invoice.createdAt = json.requiredText("created_at");
    invoice.provider = json.optionalRecord<Provider>("provider");
    invoice.totalSum = json.requiredReal("total_sum");
    invoice.invoiceItems = json.optionalList<InvoiceItems>("invoice_items");
    invoice.accept = json.optionalBool("accept");
    // A plain bool with false to fall back on, while accept can also be none.
    invoice.isPaid = json.boolOr("is_paid", false);
    return invoice;
}

Invoice Invoice::fromJson(const QJsonObject& json)
{
    return readFromQJson<Invoice>(json);
}
