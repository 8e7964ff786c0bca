#pragma once

#include <QString>
#include <QVersionNumber>

#include <optional>

// What an executable's version resource says: the fixed numbers and the texts of its string
// table (empty where the table has no such entry). Used to tell whether a vendor's program is
// installed and which release it is.
struct FileVersionInfo {
    QVersionNumber fixedFileVersion;
    QVersionNumber fixedProductVersion;
    QString companyName;
    QString fileDescription;
    QString fileVersion;
    QString internalName;
    QString originalFilename;
    QString productName;
    QString productVersion;
};

// None when the file is missing, unreadable or carries no version resource; always none on
// systems whose executables have none (Linux).
std::optional<FileVersionInfo> fileVersionInfo(const QString& path);

// The fixed file version as "major.minor.build"; the empty text when the file has none. For the
// running program the build's own version stands in on systems whose executables carry no
// version resource.
QString fileVersion(const QString& path);
QString programVersion();
