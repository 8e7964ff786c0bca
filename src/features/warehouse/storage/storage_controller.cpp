/*
 * Fetches the main storage's rows for the balance list and sends a new default amount for one of
 * them. The answer passes through two callbacks: the first prepares the rows, the second hands
 * them to setRows and ends the spinner that loadList started.
 */
#include "features/warehouse/storage/storage_controller.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/warehouse/page_title.h"
#include "repository/rest_client.h"

void StorageController::onInit()
{
    if (titled_) {
        setPageTitle(QStringLiteral("Storage balance"));
    }
}

void StorageController::onReady()
{
    loadList();
}

void StorageController::loadList()
{
    loading->showLoading();
    rest->storage().thenPrepared(
        this,
        [language = globals().lang](ResponseData<QList<Storage>>&& answer) {
            // The language is copied in beforehand, so this step reads neither the globals nor the
            // controller. An answer without data becomes an empty list.
            return prepare(std::move(answer.data).value_or(QList<Storage>{}), language);
        },
        [this](Loaded& loaded) {
            setRows(std::move(loaded));
            loading->hideLoading();
        });
}

void StorageController::sendDefault(int id, double amount, std::function<void(bool)> done)
{
    const QJsonObject entry{{QStringLiteral("storage_id"), id}, {QStringLiteral("amount"), amount}};
    rest->storageDefaultAmount(entry).then(
        this, [done = std::move(done)](const ResponseData<QJsonValue>& answer) { done(answer.succeeded()); });
}
