/*
 * Converts a supplier between JSON and a record and picks its name by language. The same seven
 * keys are read and written, so no field is left out on the way back.
 */
#include "repository/models/catalog/provider.h"

#include "repository/json/json_fields.h"
#include "repository/json/json_write.h"
#include "repository/models/catalog/localized_name.h"

Provider Provider::read(const JsonValue& value)
{
    const JsonFields json(value, "Provider");
    Provider provider;
    provider.id = json.requiredInt("id");
    // The names are asked for as required here, whereas Department and Measure read a missing one
    // as empty.
    provider.nameUz = json.requiredText("name_uz");
    provider.nameRu = json.requiredText("name_ru");
    provider.nameEn = json.requiredText("name_en");
    // The contact texts stay none when missing, which keeps "not given" apart from an empty text.
    provider.phone = json.optionalText("phone");
    provider.address = json.optionalText("address");
    provider.description = json.optionalText("description");
    return provider;
}

Provider Provider::fromJson(const QJsonObject& json)
{
    return readFromQJson<Provider>(json);
}

QJsonObject Provider::toJson() const
{
    // A field added to Provider needs an entry both here and in read, or it is lost between the
    // two.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name_uz"), nameUz},
                       {QStringLiteral("name_ru"), nameRu},
                       {QStringLiteral("name_en"), nameEn},
                       {QStringLiteral("phone"), nullable(phone)},
                       {QStringLiteral("address"), nullable(address)},
                       {QStringLiteral("description"), nullable(description)}};
}

std::optional<QString> Provider::getProp(const QString& key) const
{
    return localizedName(key, nameUz, nameRu, nameEn);
}
