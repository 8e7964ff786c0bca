/*
 * Reads the published manifest into an UpdateManifest and compares version texts by number.
 * Unreadable JSON or a value of the wrong type raises no error: that part simply stays empty, and
 * a manifest without a version leads to no offer.
 */
#include "features/update/update_manifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

UpdateManifest UpdateManifest::read(const QByteArray& body)
{
    UpdateManifest manifest;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        return manifest;
    }
    const QJsonObject object = document.object();
    if (const QJsonValue version = object.value(QStringLiteral("version")); version.isString()) {
        manifest.version = version.toString();
    }
    // toObject() gives an empty object when "changes" is missing or of another type, so the loop
    // is skipped.
    const QJsonObject changes = object.value(QStringLiteral("changes")).toObject();
    for (auto language = changes.begin(); language != changes.end(); ++language) {
        QStringList lines;
        for (const QJsonValue& line : language.value().toArray()) {
            if (line.isString()) {
                lines << line.toString();
            }
        }
        manifest.changes.insert(language.key(), lines);
    }
    return manifest;
}

std::optional<QVersionNumber> readVersion(const QString& text)
{
    // At most nine digits a part keeps each number within an int: 999999999 is below 2147483647.
    static const QRegularExpression numbers(QStringLiteral(R"(^\d{1,9}(\.\d{1,9})*$)"));
    const QString trimmed = text.trimmed();
    if (!numbers.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    return QVersionNumber::fromString(trimmed).normalized();
}

bool isNewerVersion(const QString& latest, const QString& current)
{
    const std::optional<QVersionNumber> published = readVersion(latest);
    const std::optional<QVersionNumber> running = readVersion(current);
    return published && running && *published > *running;
}
