#include "platform/installer_launch.h"

#include "platform/code_signature.h"
#include "platform/process_launcher.h"

InstallerStart startInstaller(const QString& path, const QString& publisher)
{
    InstallerStart result;
    const SignatureCheck signature = verifyAuthenticode(path);
    if (!signature.valid) {
        result.error = signature.error;
    } else if (publisher.isEmpty() || signature.signer != publisher) {
        result.error = QStringLiteral("the installer is signed by \"%1\", not by the publisher").arg(signature.signer);
    } else if (!startDetachedProcess(path, {})) {
        result.error = QStringLiteral("the installer could not be started");
    } else {
        result.started = true;
    }
    return result;
}
