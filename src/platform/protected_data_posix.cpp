/*
 * Both calls ignore their input and return none on this platform.
 */
#include "platform/protected_data.h"

std::optional<QByteArray> protectForCurrentUser(const QByteArray& /*secret*/)
{
    return std::nullopt;
}

std::optional<QByteArray> unprotectForCurrentUser(const QByteArray& /*blob*/)
{
    return std::nullopt;
}
