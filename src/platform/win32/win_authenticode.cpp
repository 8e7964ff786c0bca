#include "platform/win32/win_authenticode.h"

#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

namespace win32 {

namespace {

CRYPT_PROVIDER_SGNR* firstSigner(HANDLE state)
{
    CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(state);
    return data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
}

// What the signer's chain itself says, asked again after WinVerifyTrust accepted the file: Wine's
// WinVerifyTrust accepts a chain that ends in a root nobody trusts, and an installer we start
// must not depend on which of the two is underneath.
long chainFault(const CRYPT_PROVIDER_SGNR* signer)
{
    if (!signer || !signer->pChainContext) {
        return TRUST_E_NOSIGNATURE;
    }
    const DWORD errors = signer->pChainContext->TrustStatus.dwErrorStatus;
    if (errors & CERT_TRUST_IS_REVOKED) {
        return CERT_E_REVOKED;
    }
    if (errors & (CERT_TRUST_IS_NOT_SIGNATURE_VALID | CERT_TRUST_IS_CYCLIC)) {
        return TRUST_E_CERT_SIGNATURE;
    }
    if (errors & (CERT_TRUST_IS_UNTRUSTED_ROOT | CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_EXPLICIT_DISTRUST)) {
        return CERT_E_UNTRUSTEDROOT;
    }
    return ERROR_SUCCESS;
}

std::wstring signerName(CRYPT_PROVIDER_SGNR* signer)
{
    if (!signer) {
        return {};
    }
    CRYPT_PROVIDER_CERT* certificate = WTHelperGetProvCertFromChain(signer, 0);
    if (!certificate || !certificate->pCert) {
        return {};
    }
    const DWORD length = CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    if (length <= 1) {
        return {};
    }
    std::vector<wchar_t> name(length);
    CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    return std::wstring(name.data());
}

} // namespace

SignatureCheck verifyAuthenticode(void* file, const std::wstring& path)
{
    WINTRUST_FILE_INFO fileInfo{};
    fileInfo.cbStruct = sizeof(fileInfo);
    fileInfo.pcwszFilePath = path.c_str();
    fileInfo.hFile = file;

    WINTRUST_DATA trust{};
    trust.cbStruct = sizeof(trust);
    trust.dwUIChoice = WTD_UI_NONE;
    // Every certificate of the chain is checked for revocation, the root excepted (a root is
    // trusted or not by being in the store).
    trust.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    trust.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;
    trust.dwUnionChoice = WTD_CHOICE_FILE;
    trust.pFile = &fileInfo;
    trust.dwStateAction = WTD_STATEACTION_VERIFY;

    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    SignatureCheck check;
    check.status = WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    if (check.status == ERROR_SUCCESS) {
        CRYPT_PROVIDER_SGNR* signer = firstSigner(trust.hWVTStateData);
        check.status = chainFault(signer);
        if (check.status == ERROR_SUCCESS) {
            check.signer = signerName(signer);
            // A signature whose signer cannot be named cannot be matched to a publisher.
            check.valid = !check.signer.empty();
            check.status = check.valid ? ERROR_SUCCESS : TRUST_E_NOSIGNATURE;
        }
    }
    trust.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &trust);
    return check;
}

SignatureCheck verifyAuthenticode(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SignatureCheck missing;
        missing.status = HRESULT_FROM_WIN32(GetLastError());
        return missing;
    }
    SignatureCheck check = verifyAuthenticode(file, path);
    CloseHandle(file);
    return check;
}

} // namespace win32
