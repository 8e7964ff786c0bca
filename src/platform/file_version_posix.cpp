#include "platform/file_version.h"

// ELF files carry no version resource: the build's version is all there is.
std::optional<FileVersionInfo> fileVersionInfo(const QString& /*path*/)
{
    return std::nullopt;
}

QString fileVersion(const QString& /*path*/)
{
    return {};
}

QString programVersion()
{
    return QStringLiteral(ZENTROVA_VERSION);
}
