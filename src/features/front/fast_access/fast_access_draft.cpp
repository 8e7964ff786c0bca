/*
 * Keeps one branch's unsaved board as a compact JSON array of products in a draft-store box, under
 * a key made of the signed-in domain and the branch id. Writing replaces the whole array, reading
 * rebuilds the list from it, and forgetting removes the key.
 */
#include "features/front/fast_access/fast_access_draft.h"

#include "config/globals.h"
#include "repository/draft_store.h"
#include "repository/json/json_read_error.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString boxName = QStringLiteral("fastAccessData");

} // namespace

// Branch ids are the company's own: another company signed in on this computer has its own.
FastAccessDraft::FastAccessDraft(int filialId)
    : key_(QStringLiteral("board/%1/%2").arg(globals().domain.value_or(QString())).arg(filialId))
{}

std::optional<QList<Product>> FastAccessDraft::read() const
{
    const std::optional<QString> stored = draftStore().open(boxName).get(key_);
    // An emptied board is stored as "[]" and reads back as an empty list, which is not the same as
    // no draft.
    if (!stored) {
        return std::nullopt;
    }
    QList<Product> items;
    for (const QJsonValue& element : QJsonDocument::fromJson(stored->toUtf8()).array()) {
        // One unreadable item is logged and skipped; the others keep their order.
        try {
            items.append(Product::fromJson(element.toObject()));
        } catch (const JsonReadError& error) {
            qWarning().noquote() << "fast-access draft" << key_ << "has an unreadable item:" << error.what();
        }
    }
    return items;
}

void FastAccessDraft::write(const QList<Product>& items) const
{
    QJsonArray array;
    for (const Product& item : items) {
        array.append(item.toJson());
    }
    Box box = draftStore().open(boxName);
    if (!box.put(key_, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)))) {
        qWarning().noquote() << "fast-access draft" << key_ << "could not be written to" << box.path();
    }
}

void FastAccessDraft::forget() const
{
    draftStore().open(boxName).remove(key_);
}
