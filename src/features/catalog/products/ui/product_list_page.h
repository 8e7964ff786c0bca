#pragma once

#include "features/catalog/ui/catalog_list_page.h"

class BarcodeListener;
class ProductsController;
class QPushButton;

// The products list: the catalog list page with a barcode scanner heard everywhere while the
// page is in the navigation stack, Enter in the search input taken as a code, "print barcode" on
// top of the menu, and two buttons above it: the spreadsheet export and the upload to the scales.
class ProductListPage : public CatalogListPage {
    Q_OBJECT
public:
    explicit ProductListPage(QWidget* parent = nullptr);

    ProductsController* products() const;
    BarcodeListener* listener() const { return listener_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* scalesButton() const { return scales_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void openCopiesDialog();
    void placeButtons();

    BarcodeListener* listener_;
    QPushButton* export_;
    QPushButton* scales_;
};
