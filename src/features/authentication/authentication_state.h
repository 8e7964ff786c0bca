#pragma once

#include "repository/models/catalog/user.h"

#include <optional>

// The session as the first screen sees it. States compare by kind and content, so assigning an
// equal state notifies nobody.
struct AuthenticationState {
    enum class Kind {
        Initial,          // before restoration starts
        Loading,          // restoration running
        Authenticated,    // signed in, with the user
        UnAuthenticated,  // no session
    };

    Kind kind = Kind::Initial;
    std::optional<User> user;

    static AuthenticationState initial() { return {}; }
    static AuthenticationState loading() { return {Kind::Loading, std::nullopt}; }
    static AuthenticationState authenticated(User user) { return {Kind::Authenticated, std::move(user)}; }
    static AuthenticationState unAuthenticated() { return {Kind::UnAuthenticated, std::nullopt}; }

    bool operator==(const AuthenticationState&) const = default;
};
