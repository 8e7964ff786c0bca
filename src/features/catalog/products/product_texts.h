#pragma once

#include "features/catalog/catalog_member.h"

#include <QList>
#include <QString>

#include <functional>

struct Measure;
struct Product;

// The name in the interface language; the empty text when the record has none.
QString interfaceName(const Product& product);
QString interfaceName(const Measure& measure);
// The product's unit's name in the interface language; empty when it has no unit.
QString unitName(const Product& product);
// What the label and the scale show: the product's own "name", else its interface-language name.
QString labelName(const Product& product);

// The measurement dropdown of the products' and stuffs' forms: the units the given controller
// loaded (none while it is not registered), by their names in the interface language; flagged
// while no unit is chosen, which a save does not require.
CatalogField unitField(std::function<const QList<Measure>*()> units);
// The price input and the picture box, which the stuffs' form shows as the products' does.
CatalogField priceField();
CatalogField pictureField();

// The units of the registered controller of this type, for unitField.
template <class Controller> std::function<const QList<Measure>*()> unitsOf()
{
    return []() -> const QList<Measure>* {
        const Controller* controller = Controller::find();
        return controller ? &controller->units() : nullptr;
    };
}
