/*
 * Reads a write-off from a server answer; here the comment is required, while orders may lack one.
 */
#include "repository/models/report/waste.h"

#include "repository/json/json_fields.h"
#include "repository/models/catalog/user.h"

Waste Waste::read(const JsonValue& value)
{
    const JsonFields json(value, "Waste");
    Waste waste;
    waste.id = json.requiredInt("id");
    waste.amount = json.requiredReal("amount");
    waste.comment = json.requiredText("comment");
    // The whole user has to be readable, although just the uuid stays.
    waste.userId = json.record<User>("user").uuid;
    json.validateText("created_at");
    return waste;
}

Waste Waste::fromJson(const QJsonObject& json)
{
    return readFromQJson<Waste>(json);
}
