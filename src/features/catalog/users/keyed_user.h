#pragma once

#include "repository/models/catalog/user.h"

#include <QString>

// A user as the catalog pattern holds its records: under a whole-number id. The auth service keeps
// users under text ids (uuids), so each uuid is given a number for this run, here and nowhere
// else: pages and the controller go by the number, only the users' server calls see the uuid.
struct KeyedUser {
    int id = 0;
    User user;

    explicit KeyedUser(User user);

    // The number of the uuid, the same one for as long as the program runs.
    static int keyOf(const QString& uuid);
    // The uuid a number was given for; empty for a number never given.
    static QString uuidOf(int key);
};
