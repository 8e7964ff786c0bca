#pragma once

#include <optional>
#include <vector>

namespace win32 {

using Bytes = std::vector<unsigned char>;

// DPAPI under the current user's logon: only this user on this machine can read the blob back.
// For a secret that must survive a restart when the credential store cannot be used.
// None when the system refuses; unprotecting a blob that was altered, made for another user or by
// another program gives none as well, never wrong bytes.
std::optional<Bytes> protectForCurrentUser(const Bytes& plain);
std::optional<Bytes> unprotectForCurrentUser(const Bytes& blob);

} // namespace win32
