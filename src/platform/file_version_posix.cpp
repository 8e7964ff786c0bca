#include "platform/file_version.h"

// ELF files carry no version resource: the build's version is all there is.
QString fileVersion(const QString& /*path*/)
{
    return {};
}

QString programVersion()
{
    return QStringLiteral(ZENTROVA_VERSION);
}
