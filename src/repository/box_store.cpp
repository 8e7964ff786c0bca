/*
 * Stores named boxes of text values, each as one JSON file in the store's directory. Opening a box
 * reads its file into memory, and get answers from that copy. A change reads the file again,
 * alters the copy and writes the whole file back. Content that cannot be parsed is renamed with a
 * time stamp, so that later writes do not replace it.
 */
#include "repository/box_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString stamp()
{
    // UTC with milliseconds keeps the names in time order, and there are no colons, which Windows
    // forbids in file names.
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
}

bool writeWhole(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "cannot write" << path << file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        qWarning().noquote() << "cannot write" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Keys and names become file names: keep letters, digits, '-' and '_' only.
QString safeFilePart(const QString& text)
{
    QString safe;
    for (const QChar c : text) {
        // The name "a/b.c" becomes "a_b_c", so no separator or dot can lead out of the directory.
        safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    }
    return safe.isEmpty() ? QStringLiteral("_") : safe;
}

}  // namespace

Box::Box(QString name, QString path) : name_(std::move(name)), path_(std::move(path))
{
    reload();
}

void Box::reload()
{
    values_.clear();
    QFile file(path_);
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "cannot read box" << path_ << file.errorString();
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString aside = path_ + QStringLiteral(".unreadable-") + stamp();
        if (QFile::rename(path_, aside)) {
            qWarning().noquote() << "box" << name_ << "was unreadable; kept aside as" << aside;
        } else {
            qWarning().noquote() << "box" << name_ << "is unreadable and could not be moved aside";
        }
        return;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Values of other types are passed over, and as write builds the file from values_ alone,
        // they do not outlast the next change.
        if (it.value().isString()) {
            values_.insert(it.key(), it.value().toString());
        }
    }
}

std::optional<QString> Box::get(const QString& key) const
{
    auto it = values_.constFind(key);
    if (it == values_.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

QString Box::get(const QString& key, const QString& fallback) const
{
    return get(key).value_or(fallback);
}

bool Box::put(const QString& key, const QString& value)
{
    // Another Box may have changed the same file since this one read it; without the fresh read,
    // its entries would be overwritten with old ones.
    reload();
    values_.insert(key, value);
    return write();
}

bool Box::remove(const QString& key)
{
    reload();
    values_.remove(key);
    return write();
}

bool Box::write()
{
    QJsonObject object;
    for (auto it = values_.constBegin(); it != values_.constEnd(); ++it) {
        object.insert(it.key(), it.value());
    }
    // The directory may not exist on the first write, and QSaveFile does not create it.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return writeWhole(path_, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Saves a text next to the box file without touching the box, and returns the new path, or an
// empty string if the write failed. Box "prefs" with key "a/b" gives a name starting with
// prefs.a_b.unreadable- and ending in .txt.
QString Box::keepAside(const QString& key, const QString& text) const
{
    const QString aside = QFileInfo(path_).absoluteDir().filePath(
        safeFilePart(name_) + QLatin1Char('.') + safeFilePart(key) + QStringLiteral(".unreadable-") + stamp() + QStringLiteral(".txt"));
    return writeWhole(aside, text.toUtf8()) ? aside : QString();
}

BoxStore::BoxStore(QString directory) : directory_(std::move(directory)) {}

QString BoxStore::defaultDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Zentrova Dashboard"));
}

Box BoxStore::open(const QString& name) const
{
    // Each call reads the file into a Box of its own, so two boxes of one name share the file but
    // not their values in memory.
    return Box(name, QDir(directory_).filePath(safeFilePart(name) + QStringLiteral(".json")));
}
