/*
 * Builds a product attribute and its values from JSON; the values are records of their own, read
 * as a list inside the attribute.
 */
#include "repository/models/catalog/attributes.h"

#include "repository/json/json_fields.h"

AttributeValue AttributeValue::read(const JsonValue& value)
{
    const JsonFields json(value, "AttributeValue");
    return AttributeValue{json.requiredInt("id"), json.requiredText("name")};
}

AttributeValue AttributeValue::fromJson(const QJsonObject& json)
{
    return readFromQJson<AttributeValue>(json);
}

Attributes Attributes::read(const JsonValue& value)
{
    const JsonFields json(value, "Attributes");
    // values stays optional, so an attribute sent without the list can be told from one sent with
    // an empty list.
    return Attributes{json.requiredInt("id"), json.requiredText("name"), json.optionalList<AttributeValue>("values")};
}

Attributes Attributes::fromJson(const QJsonObject& json)
{
    return readFromQJson<Attributes>(json);
}
