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

std::shared_ptr<const Languages::Table> Languages::makeTable(const QList<QPair<QString, QString>>& entries)
{
    auto table = std::make_shared<Table>();
    for (const auto& [key, text] : entries) {
        if (!table->texts.contains(key)) {
            table->order.append(key);
        }
        table->texts.insert(key, text);
    }
    return table;
}

std::shared_ptr<const Languages::Table> Languages::table(const QString& languageCode) const
{
    const QMutexLocker lock(&mutex_);
    const auto known = tables_.constFind(languageCode);
    if (known != tables_.constEnd()) {
        return *known;
    }
    std::shared_ptr<const Table> loaded;
    if (languages().contains(languageCode)) {
        QFile file(QStringLiteral(":/translations/%1.json").arg(languageCode));
        if (file.open(QIODevice::ReadOnly)) {
            loaded = makeTable(readOrderedTable(file.readAll()));
        } else {
            qWarning().noquote() << "translation table missing for" << languageCode;
        }
    }
    // An unknown code is remembered too, so that it is looked for once.
    tables_.insert(languageCode, loaded);
    return loaded;
}

void Languages::setTable(const QString& languageCode, const QList<QPair<QString, QString>>& entries)
{
    auto table = makeTable(entries);
    const QMutexLocker lock(&mutex_);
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
    const auto table = this->table(language);
    if (!table) {
        return key;
    }
    const auto text = table->texts.constFind(key);
    return text == table->texts.constEnd() ? key : *text;
}

QString Languages::textIn(const QString& languageCode, const QString& key) const
{
    const auto table = this->table(languageCode);
    return table ? table->texts.value(key, key) : key;
}

QStringList Languages::keys(const QString& languageCode) const
{
    const auto table = this->table(languageCode);
    return table ? table->order : QStringList();
}

QStringList Languages::languages() const
{
    return {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};
}
