#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A customer of the company, kept by the CRM service.
struct Client {
    int id = 0;
    QString firstName;
    QString lastName;
    std::optional<QString> email;
    QString phone;
    QString passportSeries; // the first two characters of the passport, blanks removed
    QString passportNumber; // the rest

    static Client read(const JsonValue& value);
    static Client fromJson(const QJsonObject& json);
    // {"first_name", "last_name", "email", "passport_series" (series, a blank, number), "phone"}.
    QJsonObject toJson() const;
};
