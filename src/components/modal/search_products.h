#pragma once

#include "components/modal/search_sheet.h"

// Picks a product: its name, balance and unit.
class SearchProducts : public SearchSheet {
    Q_OBJECT
public:
    explicit SearchProducts(QWidget* parent = nullptr);
};
