/*
 * Stores two workstation settings as texts in named boxes and reads them back. Reads and writes go
 * through open(), which uses the folder given to setDirectory() or else the store's default. The
 * scales are turned into one compact JSON text before they are stored.
 */
#include "features/settings/device_boxes.h"

#include "repository/box_store.h"
#include "repository/models/action/libra.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString& directoryOverride()
{
    static QString directory;
    return directory;
}

// The store is built anew on each call, so setDirectory() takes effect from the next read or
// write; an empty override means the default store.
Box open(const QString& name)
{
    const BoxStore store = directoryOverride().isEmpty() ? BoxStore() : BoxStore(directoryOverride());
    return store.open(name);
}

const QString libraBox = QStringLiteral("libraBox");
const QString libraKey = QStringLiteral("libraList");
const QString barcodeBox = QStringLiteral("barcodeBox");
const QString barcodeKey = QStringLiteral("filePath");

} // namespace

namespace deviceBoxes {

bool writeLibraList(const QList<Libra>& scales)
{
    QJsonArray array;
    for (const Libra& scale : scales) {
        array.append(scale.toJson());
    }
    Box box = open(libraBox);
    return box.put(libraKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

bool writeBarcodeFilePath(const QString& path)
{
    Box box = open(barcodeBox);
    return box.put(barcodeKey, path);
}

std::optional<QString> storedLibraList()
{
    return open(libraBox).get(libraKey);
}

std::optional<QString> storedBarcodeFilePath()
{
    return open(barcodeBox).get(barcodeKey);
}

void setDirectory(const QString& directory)
{
    directoryOverride() = directory;
}

} // namespace deviceBoxes
