/*
 * Reads a cashier's shift from a server answer and keeps earned as JSON.
 */
#include "repository/models/report/shifts.h"

#include "repository/json/json_fields.h"

Shifts Shifts::read(const JsonValue& value)
{
    const JsonFields json(value, "Shifts");
    Shifts shift;
    shift.id = json.requiredInt("id");
    shift.user = json.record<User>("user");
    shift.openedAt = json.requiredText("opened_at");
    shift.closedAt = json.optionalText("closed_at");
    const JsonValue earned = json.requiredValue("earned");
    // toObject() would turn any other value into an empty object without a word, so the type is
    // checked first.
    if (!earned.isObject()) {
        json.fail("earned", "an object");
    }
    shift.earned = earned.toQJsonValue().toObject();
    return shift;
}

Shifts Shifts::fromJson(const QJsonObject& json)
{
    return readFromQJson<Shifts>(json);
}
