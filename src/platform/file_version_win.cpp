/*
 * Reads an executable's version resource through the win32 layer and converts it to Qt types. The
 * calls build on each other: programVersion() asks fileVersion() about the running executable,
 * which takes its numbers from fileVersionInfo(). A file without a resource gives none there and
 * an empty text one step up.
 */
#include "platform/file_version.h"

#include "platform/win32/win_file_version.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QVersionNumber number(const std::array<std::uint16_t, 4>& parts)
{
    return QVersionNumber({parts[0], parts[1], parts[2], parts[3]});
}

} // namespace

std::optional<FileVersionInfo> fileVersionInfo(const QString& path)
{
    const std::optional<win32::FileVersionInfo> read =
        win32::fileVersionInfo(QDir::toNativeSeparators(path).toStdWString());
    if (!read) {
        return std::nullopt;
    }
    FileVersionInfo info;
    info.fixedFileVersion = number(read->fixedFileVersion);
    info.fixedProductVersion = number(read->fixedProductVersion);
    info.companyName = QString::fromStdWString(read->companyName);
    info.fileDescription = QString::fromStdWString(read->fileDescription);
    info.fileVersion = QString::fromStdWString(read->fileVersion);
    info.internalName = QString::fromStdWString(read->internalName);
    info.originalFilename = QString::fromStdWString(read->originalFilename);
    info.productName = QString::fromStdWString(read->productName);
    info.productVersion = QString::fromStdWString(read->productVersion);
    return info;
}

QString fileVersion(const QString& path)
{
    const std::optional<FileVersionInfo> info = fileVersionInfo(path);
    if (!info) {
        return {};
    }
    const QVersionNumber& fixed = info->fixedFileVersion;
    return QVersionNumber(fixed.segmentAt(0), fixed.segmentAt(1), fixed.segmentAt(2)).toString();
}

QString programVersion()
{
    const QString fromFile = fileVersion(QCoreApplication::applicationFilePath());
    // The build's version is used only when the executable yields no version resource, not when
    // its numbers are zero.
    return fromFile.isEmpty() ? QStringLiteral(ZENTROVA_VERSION) : fromFile;
}
