#include "features/catalog/stuffs/stuffs_controller.h"

#include "utils/service_locator.h"
#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

#include <QJsonArray>

#include <memory>

namespace {

bool sameComponent(const ProductStructure& row, const Product& component)
{
    return row.product && row.product->id == component.id && row.product->type == component.type;
}

} // namespace

StuffsController::StuffsController(const CatalogMember& member, QObject* parent) : GoodsController(member, parent) {}

StuffsController* StuffsController::find()
{
    return qobject_cast<StuffsController*>(services().find<CatalogController>(QStringLiteral("StuffsController")));
}

void StuffsController::clearData()
{
    CatalogController::clearData();
    structure_.clear();
    stuffId_.reset();
    amountText_.clear();
}

void StuffsController::loaded(const CatalogRecord& record)
{
    const Product& stuff = record.as<Product>();
    stuffId_ = stuff.id;
    structure_ = stuff.structure.value_or(QList<ProductStructure>{});
}

bool StuffsController::setStruct(const Product& component)
{
    bool isNumber = false;
    const double amount = amountText_.toDouble(&isNumber);
    if (!isNumber) {
        return false;
    }
    bool held = false;
    for (ProductStructure& row : structure_) {
        if (sameComponent(row, component)) {
            row.amount = amount;
            held = true;
        }
    }
    if (!held) {
        structure_.append({std::nullopt, std::make_shared<const Product>(component), amount});
    }
    amountText_.clear();
    update();
    return true;
}

void StuffsController::removeStruct(const Product& component)
{
    loading->confirmation(this, [this, component](std::optional<bool> answer) {
        if (answer.value_or(false)) {
            structure_.removeIf([&](const ProductStructure& row) { return sameComponent(row, component); });
        }
        update();
    });
}

void StuffsController::saveStruct(std::function<void()> done)
{
    if (!stuffId_) {
        return;
    }
    loading->showLoading();
    sendStructure(
        [this, done = std::move(done)](const ResponseData<Product>& answer) {
            loading->hideLoading();
            if (!answer.succeeded()) {
                // A refusal with a message is on screen; one without must still be told.
                if (CatalogOperations::refusedSilently(answer)) {
                    saveFailed();
                }
                return;
            }
            if (answer.data) {
                structure_ = answer.data->structure.value_or(QList<ProductStructure>{});
            }
            update();
            if (done) {
                done();
            }
        },
        // Nothing was saved and nothing said why: the rows stay for another try.
        [this] { saveFailed(); });
}

void StuffsController::sendStructure(std::function<void(const ResponseData<Product>&)> sent,
                                     std::function<void()> unhandled)
{
    QJsonArray rows;
    for (const ProductStructure& row : structure_) {
        rows.append(row.toJson());
    }
    rest->stuffStructure(*stuffId_, QJsonObject{{QStringLiteral("products"), rows}})
        .then(this, std::move(sent), std::move(unhandled));
}

void StuffsController::stored(bool accepted, const QJsonValue& data)
{
    if (!accepted) {
        // Refused with a message, which is on screen: the form stays.
        loading->hideLoading();
        return;
    }
    const QJsonValue id = data.toObject().value(QStringLiteral("id"));
    if (structure_.isEmpty()) {
        CatalogController::stored(accepted, data);
        return;
    }
    // The recipe can only follow the stuff it belongs to. Should it fail without a message (or
    // should the answer not say which stuff was stored), the stuff itself is saved: the list
    // shows it, and the notice says its recipe was not.
    const auto recipeNotSaved = [this, accepted, data] {
        loading->showError(i18n::tr("save failed"));
        CatalogController::stored(accepted, data);
    };
    if (!id.isDouble()) {
        recipeNotSaved();
        return;
    }
    stuffId_ = id.toInt();
    sendStructure(
        [this, accepted, data, recipeNotSaved](const ResponseData<Product>& answer) {
            if (CatalogOperations::refusedSilently(answer)) {
                recipeNotSaved();
                return;
            }
            CatalogController::stored(accepted, data);
        },
        recipeNotSaved);
}
