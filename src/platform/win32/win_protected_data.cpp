#include "platform/win32/win_protected_data.h"

#include <windows.h>

#include <dpapi.h>

namespace win32 {

namespace {

// Not a secret: it only keeps blobs of other programs of this user from being read as ours,
// and ours from being read by them without it.
constexpr char kPurpose[] = "Zentrova Dashboard local secret";

DATA_BLOB view(const Bytes& bytes)
{
    return DATA_BLOB{static_cast<DWORD>(bytes.size()), const_cast<BYTE*>(bytes.data())};
}

DATA_BLOB purpose()
{
    return DATA_BLOB{static_cast<DWORD>(sizeof(kPurpose) - 1), reinterpret_cast<BYTE*>(const_cast<char*>(kPurpose))};
}

std::optional<Bytes> take(BOOL ok, DATA_BLOB& out)
{
    if (!ok) {
        return std::nullopt;
    }
    Bytes result(out.pbData, out.pbData + out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return result;
}

} // namespace

std::optional<Bytes> protectForCurrentUser(const Bytes& plain)
{
    DATA_BLOB in = view(plain);
    DATA_BLOB entropy = purpose();
    DATA_BLOB out{};
    const BOOL ok =
        CryptProtectData(&in, L"Zentrova Dashboard", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    return take(ok, out);
}

std::optional<Bytes> unprotectForCurrentUser(const Bytes& blob)
{
    if (blob.empty()) {
        return std::nullopt;
    }
    DATA_BLOB in = view(blob);
    DATA_BLOB entropy = purpose();
    DATA_BLOB out{};
    const BOOL ok = CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    return take(ok, out);
}

} // namespace win32
