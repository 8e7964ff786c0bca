#include "utils/translations.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// QJsonObject sorts its keys; the table order is only kept in the file, so walk the text with a
// reader that keeps document order.
QList<QPair<QString, QString>> readOrderedTable(const QByteArray& bytes)
{
    QList<QPair<QString, QString>> entries;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "translation table unreadable:" << error.errorString();
        return entries;
    }
    const QJsonObject object = document.object();
    // Find each key's position in the raw text (a quoted key followed by a colon) to restore the
    // table order.
    QList<QPair<qsizetype, QString>> positions;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QByteArray compact = QJsonDocument(QJsonObject{{it.key(), 0}}).toJson(QJsonDocument::Compact);
        const QByteArray quoted = compact.mid(1, compact.lastIndexOf(':') - 1);  // {"key":0} -> "key"
        qsizetype at = bytes.indexOf(quoted);
        while (at >= 0) {
            qsizetype next = at + quoted.size();
            while (next < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes.at(next)))) {
                ++next;
            }
            if (next < bytes.size() && bytes.at(next) == ':') {
                break;
            }
            at = bytes.indexOf(quoted, at + 1);
        }
        positions.append({at, it.key()});
    }
    std::sort(positions.begin(), positions.end());
    for (const auto& [position, key] : positions) {
        entries.append({key, object.value(key).toString()});
    }
    return entries;
}

}  // namespace

Languages& Languages::instance()
{
    static Languages languages;
    return languages;
}

Languages::Languages()
{
    for (const QString code : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
        QFile file(QStringLiteral(":/translations/%1.json").arg(code));
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning().noquote() << "translation table missing for" << code;
            continue;
        }
        setTable(code, readOrderedTable(file.readAll()));
    }
}

void Languages::setTable(const QString& languageCode, const QList<QPair<QString, QString>>& entries)
{
    Table table;
    for (const auto& [key, text] : entries) {
        if (!table.texts.contains(key)) {
            table.order.append(key);
        }
        table.texts.insert(key, text);
    }
    tables_.insert(languageCode, std::move(table));
}

void Languages::setCurrent(const QString& languageCode)
{
    current_ = languageCode;
}

QString Languages::tr(const QString& key) const
{
    if (current_.isEmpty()) {
        return key;
    }
    // A code such as "uz_UZ" or "ru-RU" uses the table of its language.
    const QString language = current_.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    const auto table = tables_.constFind(language);
    if (table == tables_.constEnd()) {
        return key;
    }
    const auto text = table->texts.constFind(key);
    return text == table->texts.constEnd() ? key : *text;
}

QString Languages::textIn(const QString& languageCode, const QString& key) const
{
    const auto table = tables_.constFind(languageCode);
    if (table == tables_.constEnd()) {
        return key;
    }
    return table->texts.value(key, key);
}

QStringList Languages::keys(const QString& languageCode) const
{
    const auto table = tables_.constFind(languageCode);
    return table == tables_.constEnd() ? QStringList() : table->order;
}

QStringList Languages::languages() const
{
    return {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
}
