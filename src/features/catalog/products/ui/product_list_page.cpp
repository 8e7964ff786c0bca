#include "features/catalog/products/ui/product_list_page.h"

#include "components/button/filled_button.h"
#include "components/button/round_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/text_input.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/ui/barcode_listener.h"
#include "features/catalog/products/ui/copies_dialog.h"
#include "features/catalog/products/products_controller.h"
#include "features/loading/loading_controller.h"
#include "utils/translations.h"

#include <QPushButton>

ProductListPage::ProductListPage(QWidget* parent)
    : CatalogListPage(productsMember(), parent),
      listener_(new BarcodeListener(this)),
      export_(roundButton(QStringLiteral("spreadsheet"), QStringLiteral("productsExport"), this)),
      scales_(roundButton(QStringLiteral("scales"), QStringLiteral("productsToScales"), this))
{
    ProductsController* controller = products();
    // A code found or created empties the search, in the input as in the list.
    const auto findOrCreate = [this, controller](const QString& code) {
        if (!code.isEmpty()) {
            searchInput()->setText(QString());
        }
        controller->searchAndAdd(code);
    };
    // A scan is the list's only while the list is what the user sees: over a form or a dialog
    // the code is typed into the focused input (a barcode field takes it), and an Enter typed
    // there is that input's.
    listener_->setListening([this] { return isVisible() && !DialogFrame::topmost(this); });
    connect(listener_, &BarcodeListener::scanned, controller, findOrCreate);
    connect(searchInput(), &LineInput::submitted, controller, findOrCreate);
    connect(menu()->addActionOnTop(i18n::tr("print barcode")), &QPushButton::clicked, this,
            &ProductListPage::openCopiesDialog);
    connect(export_, &QPushButton::clicked, controller, [controller] { controller->exportExcel(); });
    connect(scales_, &QPushButton::clicked, controller, &ProductsController::uploadProductToLibra);
    placeButtons();
}

ProductsController* ProductListPage::products() const
{
    return qobject_cast<ProductsController*>(controller());
}

void ProductListPage::openCopiesDialog()
{
    ProductsController* controller = products();
    if (!controller->selectedProduct()) {
        loadingController()->showError(i18n::tr("select product"));
        loadingController()->hideLoading();
        return;
    }
    Modal::customDialog(this, new CopiesDialog(controller), 0.4, this, [](const QVariant&) {})
        ->setBoxWidth(CopiesDialog::kWidth);
}

void ProductListPage::resizeEvent(QResizeEvent* event)
{
    CatalogListPage::resizeEvent(event);
    placeButtons();
}

void ProductListPage::placeButtons()
{
    // One above the other, above the menu's toggle.
    const int right = width() - FloatingActionMenu::margin - FloatingActionMenu::toggleSize / 2;
    const int menuTop = height() - FloatingActionMenu::margin - FloatingActionMenu::toggleSize;
    scales_->move(right - scales_->width() / 2, menuTop - 16 - scales_->height());
    export_->move(right - export_->width() / 2, scales_->y() - 12 - export_->height());
    export_->raise();
    scales_->raise();
}
