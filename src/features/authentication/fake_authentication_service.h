#pragma once

#include "repository/models/catalog/user.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class AppPrefStorageService;

// Signs in against the auth service, restores a stored session and ends it. Every answer comes
// through continuations bound to the service itself; a request the HTTP client abandoned ends the
// step there, as everywhere in the program.
class FakeAuthenticationService : public QObject {
    Q_OBJECT
public:
    using UserDone = std::function<void(const User& user)>;
    using MaybeUserDone = std::function<void(const std::optional<User>& user)>;
    // The message of an AuthenticationException: a text for the user. The empty text when the
    // request ended without an answer to read (the HTTP client told the user, if anything).
    using Failed = std::function<void(const QString& message)>;

    explicit FakeAuthenticationService(AppPrefStorageService& preferences, QObject* parent = nullptr);

    // The wait before a sign-in and before a restoration; tests shorten it.
    static void setWaitMilliseconds(int milliseconds);
    static int waitMilliseconds();

    void signInWithUsernameAndPassword(const QString& username, const QString& password, UserDone done, Failed failed);
    void getCurrentUser(MaybeUserDone done, Failed failed);
    void signOut(std::function<void()> done = {});

private:
    AppPrefStorageService& preferences_;
};
