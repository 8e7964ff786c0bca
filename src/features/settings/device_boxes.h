#pragma once

#include <QList>
#include <QString>

#include <optional>

struct Libra;

// The device settings kept on this workstation: the configured scales (box "libraBox", key
// "libraList", one JSON array text) and the label template path (box "barcodeBox", key
// "filePath"). Each write replaces the value atomically; false when it could not be written.
namespace deviceBoxes {

bool writeLibraList(const QList<Libra>& scales);
bool writeBarcodeFilePath(const QString& path);
// The stored text of "libraList" as it is on disk (none when absent).
std::optional<QString> storedLibraList();
std::optional<QString> storedBarcodeFilePath();

// Tests keep their boxes in a folder of their own.
void setDirectory(const QString& directory);

} // namespace deviceBoxes
