/*
 * Keeps the lines of a count on disk as one JSON array, under a key made of the company's domain
 * and the count id: domain "shop" and count 12 give "count/shop/12". Each write replaces the whole
 * array, and read rebuilds the lines from it. An object holds nothing but its key and opens the
 * box on each call, so a temporary one is enough.
 */
#include "features/warehouse/inventory/count_draft.h"

#include "config/globals.h"
#include "repository/draft_store.h"
#include "repository/json/json_read_error.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString boxName = QStringLiteral("inventoryData");

// The whole line as the server gives it, product included, so it reads back as one.
QJsonObject stored(const InventoryItems& item)
{
    // These names must stay the ones InventoryItems::fromJson reads, or kept lines come back
    // unreadable.
    return {{QStringLiteral("product"), item.product.toJson()},
            {QStringLiteral("type"), item.type},
            {QStringLiteral("amount_after"), item.amountAfter},
            {QStringLiteral("amount_before"), item.amountBefore},
            {QStringLiteral("cost_price_before"), item.costPriceBefore},
            {QStringLiteral("cost_price_after"), item.costPriceAfter},
            {QStringLiteral("created_at"), QString()},
            {QStringLiteral("updated_at"), QString()}};
}

} // namespace

// Count ids are the company's own: another company signed in on this computer has its own.
CountDraft::CountDraft(int countId)
    : key_(QStringLiteral("count/%1/%2").arg(globals().domain.value_or(QString())).arg(countId))
{}

std::optional<QList<InventoryItems>> CountDraft::read() const
{
    const std::optional<QString> text = draftStore().open(boxName).get(key_);
    // No entry gives none, while a stored "[]" gives an empty list: a count whose lines were all
    // removed still has a draft.
    if (!text) {
        return std::nullopt;
    }
    QList<InventoryItems> items;
    for (const QJsonValue& element : QJsonDocument::fromJson(text->toUtf8()).array()) {
        // Caught line by line, so one unreadable line is skipped and the others are still
        // returned.
        try {
            items.append(InventoryItems::fromJson(element.toObject()));
        } catch (const JsonReadError& error) {
            qWarning().noquote() << "count draft" << key_ << "has an unreadable line:" << error.what();
        }
    }
    return items;
}

void CountDraft::write(const QList<InventoryItems>& items) const
{
    QJsonArray array;
    for (const InventoryItems& item : items) {
        array.append(stored(item));
    }
    Box box = draftStore().open(boxName);
    // A failed write is only logged; the caller is not told and goes on with the lines in memory.
    if (!box.put(key_, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)))) {
        qWarning().noquote() << "count draft" << key_ << "could not be written to" << box.path();
    }
}

void CountDraft::forget() const
{
    draftStore().open(boxName).remove(key_);
}
