/*
 * Passes Qt byte arrays to the win32 functions as copies and copies the answer back, keeping none
 * as none.
 */
#include "platform/protected_data.h"

#include "platform/win32/win_protected_data.h"

namespace {

std::optional<QByteArray> toQt(const std::optional<win32::Bytes>& bytes)
{
    if (!bytes) {
        return std::nullopt;
    }
    // The explicit length keeps zero bytes inside the data, which a plain C string would end at.
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

win32::Bytes toBytes(const QByteArray& bytes)
{
    return win32::Bytes(bytes.begin(), bytes.end());
}

} // namespace

std::optional<QByteArray> protectForCurrentUser(const QByteArray& secret)
{
    return toQt(win32::protectForCurrentUser(toBytes(secret)));
}

std::optional<QByteArray> unprotectForCurrentUser(const QByteArray& blob)
{
    return toQt(win32::unprotectForCurrentUser(toBytes(blob)));
}
