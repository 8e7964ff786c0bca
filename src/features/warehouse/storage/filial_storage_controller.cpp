/*
 * Loads one branch's balances and then its cost summary, reusing the shared list, search and level
 * handling by converting each branch row to a Storage. Each load takes a ticket, and both answers
 * check it, so replies for a branch that is no longer chosen are dropped.
 */
#include "features/warehouse/storage/filial_storage_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/page_title.h"
#include "repository/rest_client.h"

namespace {

Storage asStorage(const FilialStorage& row)
{
    Storage storage;
    // This id is the branch record's own, which sendDefault later sends back as
    // "filial_storage_id".
    storage.id = row.id;
    storage.product = row.product;
    storage.amount = row.amount;
    storage.type = row.type;
    storage.defaultAmount = row.defaultAmount;
    return storage;
}

} // namespace

void FilialStorageController::onInit()
{
    setPageTitle(QStringLiteral("storage filial balance"));
}

double FilialStorageController::summaryValue(const QString& key) const
{
    const QJsonValue value = summary_.value(key);
    // Accepts a number or its text: "12.5" and 12.5 both give 12.5, while a missing key or
    // unreadable text gives 0.
    if (value.isString()) {
        return value.toString().toDouble();
    }
    return value.toDouble(0);
}

void FilialStorageController::loadList(int filialId)
{
    filialId_ = filialId;
    const int ticket = choice_.take();
    // Emptied before the request so the previous branch's figures don't stand under the new
    // choice.
    summary_ = {};
    setRows({});
    loading->showLoading();
    rest->filialStorage({{QStringLiteral("filial_id"), QString::number(filialId)}})
        .thenPrepared(
            this,
            [language = globals().lang](ResponseData<QList<FilialStorage>>&& answer) {
                QList<Storage> rows;
                for (const FilialStorage& row : answer.data.value_or(QList<FilialStorage>{})) {
                    rows.append(asStorage(row));
                }
                return prepare(std::move(rows), language);
            },
            [this, filialId, ticket](Loaded& loaded) {
                // Chosen again meanwhile: the newer choice's answer takes the spinner down.
                if (!choice_.isLatest(ticket)) {
                    return;
                }
                loading->hideLoading();
                setRows(std::move(loaded));
                // Asked for only once the rows are in, and without the spinner, so the list is
                // usable before the summary arrives.
                rest->storageCostPrice({{QStringLiteral("filial_id"), filialId}})
                    .then(this, [this, ticket](const ResponseData<QJsonValue>& answer) {
                        if (!choice_.isLatest(ticket)) {
                            return;
                        }
                        // An answer without an object leaves the summary empty, and summaryValue
                        // then gives 0.
                        summary_ = answer.data.value_or(QJsonValue()).toObject();
                        update();
                    });
            });
}

void FilialStorageController::sendDefault(int id, double amount, std::function<void(bool)> done)
{
    const QJsonObject entry{{QStringLiteral("filial_storage_id"), id}, {QStringLiteral("amount"), amount}};
    rest->filialStorageDefaultAmount(entry).then(
        this, [done = std::move(done)](const ResponseData<QJsonValue>& answer) { done(answer.succeeded()); });
}
