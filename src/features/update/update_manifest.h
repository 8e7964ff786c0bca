#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include <optional>

// The published version manifest: {"version": "1.2.0", "changes": {"ru": ["...", ...], ...}}.
struct UpdateManifest {
    std::optional<QString> version;           // none unless the manifest is an object with a text version
    QHash<QString, QStringList> changes;      // language code → change lines; texts only

    static UpdateManifest read(const QByteArray& body);
};

// A version text read as numbers ("1.2.0", "1.10"); none for anything else ("1.2-beta", "", "v1").
std::optional<QVersionNumber> readVersion(const QString& text);

// Whether `latest` is a newer version than `current`, by number: "1.10" is newer than "1.9", and
// "1.2.0" and "1.2.0.0" are the same version. Never true when either text is not a version.
bool isNewerVersion(const QString& latest, const QString& current);
