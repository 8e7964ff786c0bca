/*
 * Once the base controller has started, requests the measurement units and calls update() when the
 * answer has replaced the stored list.
 */
#include "features/catalog/goods_controller.h"

#include "repository/rest_client.h"

void GoodsController::onInit()
{
    CatalogController::onInit();
    loadMeasurementList();
}

void GoodsController::loadMeasurementList()
{
    rest->measurementList().then(this, [this](const ResponseData<QList<Measure>>& answer) {
        // An answer without data empties the list, so units from an earlier load do not linger.
        units_ = answer.data.value_or(QList<Measure>{});
        update();
    });
}
