/*
 * Checks a file's Authenticode signature through the win32 layer and turns the answer into Qt
 * types. A refusal's status is put into words by signatureFailure, which verifyAuthenticode calls
 * only when the check failed, so a valid result leaves the error empty.
 */
#include "platform/code_signature_win.h"
#include "platform/code_signature.h"

#include "platform/win32/win_authenticode.h"

#include <QDir>

#include <windows.h>

#include <wintrust.h>

// Statuses with the same meaning for the user share one text; the rest fall through to the
// hexadecimal code.
QString signatureFailure(long status)
{
    switch (status) {
    case TRUST_E_NOSIGNATURE:
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
        return QStringLiteral("the file is not signed");
    case TRUST_E_BAD_DIGEST:
        return QStringLiteral("the file was changed after it was signed");
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_CHAINING:
        return QStringLiteral("the signer is not trusted on this computer");
    case CERT_E_REVOKED:
        return QStringLiteral("the signer's certificate was revoked");
    case CERT_E_EXPIRED:
        return QStringLiteral("the signer's certificate has expired");
    case HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND):
    case HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND):
        return QStringLiteral("the file does not exist");
    default:
        // The cast drops the sign of a failing HRESULT: -2147024891 prints as 0x80070005, padded
        // to eight digits.
        return QStringLiteral("the signature is not valid (0x%1)")
            .arg(static_cast<quint32>(status), 8, 16, QLatin1Char('0'));
    }
}

// Windows trusts its own store of authorities; an installation's extra file has no say here.
SignatureCheck verifyAuthenticode(const QString& path, const QString& /*caFile*/)
{
    const win32::SignatureCheck check = win32::verifyAuthenticode(QDir::toNativeSeparators(path).toStdWString());
    SignatureCheck result;
    result.valid = check.valid;
    // Filled in whatever the outcome, so a signer's name alone does not mean the signature is
    // valid.
    result.signer = QString::fromStdWString(check.signer);
    if (!check.valid) {
        result.error = signatureFailure(check.status);
    }
    return result;
}
