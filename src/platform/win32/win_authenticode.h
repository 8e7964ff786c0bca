#pragma once

#include <string>

namespace win32 {

// The Authenticode check of an executable, as Windows itself makes it before running a download:
// the signature must be intact, cover the file as it is, and chain to a root this machine trusts
// for code signing.
struct SignatureCheck {
    bool valid = false;
    long status = 0;     // WinVerifyTrust's answer (an HRESULT, 0 when valid) or a Win32 error as HRESULT
    std::wstring signer; // the signing certificate's subject name; empty unless valid
};

SignatureCheck verifyAuthenticode(const std::wstring& path);

// The same check of a file already opened for reading; the caller keeps the handle (a void*
// HANDLE, so that this header needs no windows.h).
SignatureCheck verifyAuthenticode(void* file, const std::wstring& path);

} // namespace win32
