#include "utils/translations.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The keys of a JSON object's text as written (quotes and escapes included), in document order:
// the strings at the object's own depth that a colon follows.
QList<QByteArray> writtenKeys(const QByteArray& bytes)
{
    QList<QByteArray> keys;
    int depth = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes.at(at);
        if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == '"') {
            qsizetype end = at + 1;
            while (end < bytes.size() && bytes.at(end) != '"') {
                end += bytes.at(end) == '\\' ? 2 : 1;
            }
            qsizetype next = end + 1;
            while (next < bytes.size() && QChar::isSpace(static_cast<uchar>(bytes.at(next)))) {
                ++next;
            }
            if (depth == 1 && next < bytes.size() && bytes.at(next) == ':') {
                keys.append(bytes.mid(at, end + 1 - at));
            }
            at = end;
        }
    }
    return keys;
}

// QJsonObject sorts its keys; the table order is only kept in the file. Qt's reader checks the
// text and gives the texts; the keys as written, gathered into one array, give their order.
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
    const QJsonArray keys = QJsonDocument::fromJson("[" + writtenKeys(bytes).join(',') + "]").array();
    for (const QJsonValue& key : keys) {
        entries.append({key.toString(), object.value(key.toString()).toString()});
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
