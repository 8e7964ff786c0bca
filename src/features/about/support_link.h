#pragma once

#include <QString>

#include <optional>

// Opens the support chat (or any web address) in the system's browser. None when it opened;
// otherwise the failure text, "Could not launch " and the address: an address that is not http or
// https, or one the system cannot open.
std::optional<QString> launchURL(const QString& address);
