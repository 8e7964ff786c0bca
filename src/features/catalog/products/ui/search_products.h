#pragma once

#include "features/catalog/ui/pickers/search_sheet.h"

// Picks a product: its name, balance and unit. "add" creates a product in a dialog beside it.
// The products' pickers live with their pages, whose bare form "add" opens.
class SearchProducts : public SearchSheet {
    Q_OBJECT
public:
    explicit SearchProducts(QWidget* parent = nullptr);

    // Opens the product create form in a dialog; the list is loaded again once it closes.
    void addProduct();
};
