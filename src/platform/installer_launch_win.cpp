/*
 * Has the win32 layer check and start the installer in one call, then translates its answer. The
 * order of the tests picks the error text: a bad signature first, then a wrong signer, then a
 * failed start.
 */
#include "platform/installer_launch.h"

#include "platform/code_signature_win.h"
#include "platform/win32/win_shell.h"

#include <QDir>

InstallerStart startInstaller(const QString& path, const QString& publisher, const QString& /*caFile*/)
{
    const win32::InstallerStart start =
        win32::startInstaller(QDir::toNativeSeparators(path).toStdWString(), publisher.toStdWString());
    InstallerStart result;
    result.started = start.started;
    // Worked out before the early return, so it is set whether or not the start succeeded. An
    // empty publisher matches nobody, not even a signer without a name.
    result.verified = start.signature.valid && !publisher.isEmpty() &&
                      QString::fromStdWString(start.signature.signer) == publisher;
    if (start.started) {
        return result;
    }
    if (!start.signature.valid) {
        result.error = signatureFailure(start.signature.status);
    } else if (QString::fromStdWString(start.signature.signer) != publisher || publisher.isEmpty()) {
        result.error = QStringLiteral("the installer is signed by \"%1\", not by the publisher")
                           .arg(QString::fromStdWString(start.signature.signer));
    } else {
        // Reached with verified true: the signature and signer passed, and only the start failed.
        result.error = QStringLiteral("the installer could not be started (error %1)").arg(start.error);
    }
    return result;
}
