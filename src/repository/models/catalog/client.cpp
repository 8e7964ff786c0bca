/*
 * Converts a client between JSON and a record that holds the passport in two parts. Reading splits
 * the single "passport" text; writing joins the parts again under another key, "passport_series",
 * and leaves the id out.
 */
#include "repository/models/catalog/client.h"

#include "repository/json/json_fields.h"
#include "repository/json/json_write.h"

Client Client::read(const JsonValue& value)
{
    const JsonFields json(value, "Client");
    Client client;
    client.id = json.requiredInt("id");
    client.firstName = json.requiredText("first_name");
    client.lastName = json.requiredText("last_name");
    client.email = json.optionalText("email");
    client.phone = json.requiredText("phone");
    QString passport = json.requiredText("passport");
    // Blanks go first because the cut below is by position: "AA 1234567" becomes "AA1234567", then
    // series "AA" and number "1234567".
    passport.remove(QLatin1Char(' '));
    // A passport shorter than a series reads as a short series and no number rather than failing
    // the whole client list.
    client.passportSeries = passport.left(2);
    // mid past the end gives an empty text, so "A" yields series "A" and an empty number.
    client.passportNumber = passport.mid(2);
    return client;
}

Client Client::fromJson(const QJsonObject& json)
{
    return readFromQJson<Client>(json);
}

QJsonObject Client::toJson() const
{
    return QJsonObject{{QStringLiteral("first_name"), firstName},
                       {QStringLiteral("last_name"), lastName},
                       {QStringLiteral("email"), nullable(email)},
                       {QStringLiteral("passport_series"), passportSeries + QLatin1Char(' ') + passportNumber},
                       {QStringLiteral("phone"), phone}};
}
