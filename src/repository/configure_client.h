#pragma once

#include <QString>

#include <optional>

class RestClient;

// Sets the shared client's session defaults for token (none removes "Authorization"), then
// replaces the registered RestClient by a new one over the shared client, and gives it. Runs at
// start (with the stored token), sign-in, session restoration and sign-out.
RestClient* configureClient(const std::optional<QString>& token);
