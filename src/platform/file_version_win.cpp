#include "platform/file_version.h"

#include <QCoreApplication>

#include <windows.h>

#include <vector>

QString fileVersion(const QString& path)
{
    const std::wstring widePath = path.toStdWString();
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(widePath.c_str(), &handle);
    if (size == 0) {
        return {};
    }
    std::vector<BYTE> buffer(size);
    if (!GetFileVersionInfoW(widePath.c_str(), 0, size, buffer.data())) {
        return {};
    }
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(buffer.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info) {
        return {};
    }
    return QStringLiteral("%1.%2.%3")
        .arg(HIWORD(info->dwFileVersionMS))
        .arg(LOWORD(info->dwFileVersionMS))
        .arg(HIWORD(info->dwFileVersionLS));
}

QString programVersion()
{
    const QString fromFile = fileVersion(QCoreApplication::applicationFilePath());
    return fromFile.isEmpty() ? QStringLiteral(ZENTROVA_VERSION) : fromFile;
}
