#pragma once

#include <QString>

struct Measure;
struct Product;

// The name in the interface language; the empty text when the record has none.
QString interfaceName(const Product& product);
QString interfaceName(const Measure& measure);
// The product's unit's name in the interface language; empty when it has no unit.
QString unitName(const Product& product);
// What the label and the scale show: the product's own "name", else its interface-language name.
QString labelName(const Product& product);
