#pragma once

#include "features/catalog/catalog_controller.h"
#include "repository/models/catalog/measure.h"

#include <QList>

// The controller of a member whose records are goods (products, stuffs): besides the catalog
// pattern, the measurement units their form offers, loaded when the controller starts.
class GoodsController : public CatalogController {
    Q_OBJECT
public:
    using CatalogController::CatalogController;

    void onInit() override;

    const QList<Measure>& units() const { return units_; }
    void loadMeasurementList();

private:
    QList<Measure> units_;
};
