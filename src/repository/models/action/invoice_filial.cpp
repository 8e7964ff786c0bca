/*
 * Reads transfers to branches: InvoiceFilial::read takes the transfer's own members and has its
 * optional list built from InvoiceFilialItems. A line carries its whole product, but the branch
 * comes only as an id.
 */
#include "repository/models/action/invoice_filial.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/known_branches.h"

InvoiceFilialItems InvoiceFilialItems::read(const JsonValue& value)
{
    const JsonFields json(value, "InvoiceFilialItems");
    InvoiceFilialItems item;
    item.id = json.requiredInt("id");
    item.product = json.record<Product>("product");
    item.amount = json.requiredReal("amount");
    return item;
}

InvoiceFilialItems InvoiceFilialItems::fromJson(const QJsonObject& json)
{
    return readFromQJson<InvoiceFilialItems>(json);
}

InvoiceFilial InvoiceFilial::read(const JsonValue& value)
{
    const JsonFields json(value, "InvoiceFilial");
    InvoiceFilial invoice;
    // The record holds a whole Filial where the JSON has just "filial_id"; branchById makes the
    // one from the other.
    invoice.filial = branchById(json, "filial_id");
    invoice.id = json.requiredInt("id");
    invoice.createdAt = json.requiredText("created_at");
    invoice.totalSum = json.requiredReal("total_sum");
    invoice.filialInvoiceItems = json.optionalList<InvoiceFilialItems>("filial_invoice_items");
    invoice.accept = json.optionalBool("accept");
    // Checked though not kept: the record has no field for it.
    json.validateOptionalBool("is_paid");
    return invoice;
}

InvoiceFilial InvoiceFilial::fromJson(const QJsonObject& json)
{
    return readFromQJson<InvoiceFilial>(json);
}
