/*
 * Loads what the program keeps on disk into Globals before any window exists. initApp starts the
 * token read, then readLocalState opens the boxes one by one and copies the preferences. Lists
 * pass through two filters: readArrayValue rejects text that is not a JSON array, and readRecords
 * drops single elements that cannot be read. Both keep the stored text aside, so bad data costs a
 * warning and not the start.
 */
#include "binding/init_app.h"

#include "config/globals.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"
#include "repository/json/json_read_error.h"
#include "utils/translations.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

QJsonArray readArrayValue(Box& box, const QString& key)
{
    // The default is an empty array, so an absent key parses normally and causes neither a warning
    // nor a copy.
    const QString text = box.get(key, QStringLiteral("[]"));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Both tests are needed: {"a":1} parses without error but is an object, so it takes the path
    // below.
    if (error.error == QJsonParseError::NoError && document.isArray()) {
        return document.array();
    }
    const QString aside = box.keepAside(key, text);
    qWarning().noquote() << "box" << box.name() << "key" << key << "does not hold a list; starting empty."
                         << (aside.isEmpty() ? QStringLiteral("The text could not be kept aside.")
                                             : QStringLiteral("The text is kept in ") + aside);
    return {};
}

namespace {

// Reads each element with the record's reader. An element the reader refuses is skipped, and the
// whole stored text kept aside once, so the other elements still load and nothing is lost.
template <class Record>
QList<Record> readRecords(Box& box, const QString& key)
{
    QList<Record> records;
    bool keptAside = false;
    for (const QJsonValue& element : readArrayValue(box, key)) {
        try {
            // A non-object is thrown into the same catch as a refused record. With the elements
            // {…}, 7, {…}, the 7 is logged and the two objects are still read.
            if (!element.isObject()) {
                throw JsonReadError(QStringLiteral("not an object"));
            }
            records.append(Record::fromJson(element.toObject()));
        } catch (const JsonReadError& error) {
            qWarning().noquote() << "box" << box.name() << "key" << key << "has an unreadable element:" << error.what();
            // Two bad elements give two warnings but one copy, since the copy already holds the
            // whole list.
            if (!keptAside) {
                box.keepAside(key, box.get(key, QString()));
                keptAside = true;
            }
        }
    }
    return records;
}

}  // namespace

void readLocalState(const BoxStore& store, const AppPrefStorageService& preferences, Globals& into)
{
    Box income = store.open(QLatin1String(boxes::incomeData));
    into.incomeDataList = readRecords<PendingIncomeRow>(income, QLatin1String(boxes::incomeDataKey));

    Box libra = store.open(QLatin1String(boxes::libra));
    into.libraList = readRecords<Libra>(libra, QLatin1String(boxes::libraKey));

    Box barcode = store.open(QLatin1String(boxes::barcode));
    into.barcodeFilePath = barcode.get(QLatin1String(boxes::barcodeKey));

    into.lang = preferences.lang();
    into.singleTitle = preferences.singleTitle();
    // Set here so that texts translated later, such as the window title, come out in the stored
    // language.
    Languages::instance().setCurrent(into.lang);
}

void initApp(const BoxStore& store, AppPrefStorageService& preferences, std::function<void()> done)
{
    // The token first: its read is a round trip to the secret store, answered while the rest is read.
    preferences.load({});
    readLocalState(store, preferences, globals());
    if (done) {
        done();
    }
}
