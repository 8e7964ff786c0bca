#pragma once

#include "components/modal/search_sheet.h"

// Picks a product: its name, balance and unit. "add" creates a product in a dialog beside it.
class SearchProducts : public SearchSheet {
    Q_OBJECT
public:
    explicit SearchProducts(QWidget* parent = nullptr);

    // Opens the product create form in a dialog; the list is loaded again once it closes.
    void addProduct();
};
