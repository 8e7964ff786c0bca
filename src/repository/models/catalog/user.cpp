/*
 * Reads a user with the company, branch and role nested in it. The branch comes as a whole record,
 * not an id, so no KnownBranches is needed.
 */
#include "repository/models/catalog/user.h"

#include "repository/json/json_fields.h"

User User::read(const JsonValue& value)
{
    const JsonFields json(value, "User");
    User user;
    user.uuid = json.requiredText("uuid");
    user.userName = json.requiredText("userName");
    user.email = json.optionalText("email");
    user.firstName = json.requiredText("firstName");
    user.surname = json.requiredText("surname");
    // Missing, these two become empty texts, whereas email stays none.
    user.patronymic = json.textOrEmpty("patronymic");
    user.phoneNumber = json.textOrEmpty("phoneNumber");
    user.branch = json.optionalRecord<Filial>("branch");
    user.company = json.record<Company>("company");
    user.role = json.optionalRecord<Role>("role");
    return user;
}

User User::fromJson(const QJsonObject& json)
{
    return readFromQJson<User>(json);
}
