#include "platform/installer_launch.h"

#include "platform/code_signature.h"

// A Windows installer cannot run here: the check is the whole of it, so that an update can be
// tried end to end on Linux up to the point where Windows would start the file.
InstallerStart startInstaller(const QString& path, const QString& publisher, const QString& caFile)
{
    InstallerStart result;
    const SignatureCheck signature = verifyAuthenticode(path, caFile);
    if (!signature.valid) {
        result.error = signature.error;
    } else if (publisher.isEmpty() || signature.signer != publisher) {
        result.error = QStringLiteral("the installer is signed by \"%1\", not by the publisher").arg(signature.signer);
    } else {
        result.verified = true;
        result.error = QStringLiteral("the installer is signed by the publisher, but installers are started on "
                                      "Windows only: nothing was started");
    }
    return result;
}
