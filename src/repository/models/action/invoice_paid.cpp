/*
 * Takes the id first and then only checks the other members, all before returning, so a failed
 * check leaves the caller without an InvoicePaid.
 */
#include "repository/models/action/invoice_paid.h"

#include "repository/json/json_fields.h"

InvoicePaid InvoicePaid::read(const JsonValue& value)
{
    const JsonFields json(value, "InvoicePaid");
    InvoicePaid paid{json.requiredInt("id")};
    json.validateText("created_at");
    json.validateReal("total_sum");
    json.validateBool("accept");
    json.validateOptionalBool("is_paid");
    return paid;
}

InvoicePaid InvoicePaid::fromJson(const QJsonObject& json)
{
    return readFromQJson<InvoicePaid>(json);
}
