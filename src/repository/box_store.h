#pragma once

#include <QMap>
#include <QString>

#include <optional>

// One named box of the local document store: a key-to-text map kept in one JSON file.
//
// Every write opens the file again, changes one key and replaces the file atomically (a new file
// then a rename), so a program killed in the middle of a write leaves the old value or the new
// one, never a torn or empty box. A box file that cannot be read is moved aside, not discarded.
class Box {
public:
    Box(QString name, QString path);

    const QString& name() const { return name_; }
    const QString& path() const { return path_; }

    std::optional<QString> get(const QString& key) const;
    QString get(const QString& key, const QString& fallback) const;

    bool put(const QString& key, const QString& value);
    bool remove(const QString& key);

    // Saves text that could not be used beside the box, so that nothing typed is lost; gives the
    // path it was written to (empty when that failed too).
    QString keepAside(const QString& key, const QString& text) const;

private:
    void reload();
    bool write();

    QString name_;
    QString path_;
    QMap<QString, QString> values_;
};

// The local document store: boxes as files in one folder of the user's documents directory.
class BoxStore {
public:
    explicit BoxStore(QString directory = defaultDirectory());

    static QString defaultDirectory();
    const QString& directory() const { return directory_; }

    Box open(const QString& name) const;

private:
    QString directory_;
};
