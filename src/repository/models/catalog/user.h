#pragma once

#include "repository/models/catalog/company.h"
#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/role.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A user of the company as the auth service sends it; uuid is the id the user is stored under.
struct User {
    QString uuid;
    QString userName;
    std::optional<QString> email;
    QString firstName;
    QString surname;
    QString patronymic;
    QString phoneNumber;
    std::optional<Filial> branch;
    Company company;
    std::optional<Role> role;

    static User read(const JsonValue& value);
    static User fromJson(const QJsonObject& json);

    bool operator==(const User&) const = default;
};
