#pragma once

#include "repository/models/catalog/user.h"

#include <QString>

// A user as the catalog pattern holds its records: under its uuid, which is a text record id, so
// the list's selection and the users' server calls go by the same key.
struct KeyedUser {
    QString id;
    User user;

    explicit KeyedUser(User user) : id(user.uuid), user(std::move(user)) {}
};
