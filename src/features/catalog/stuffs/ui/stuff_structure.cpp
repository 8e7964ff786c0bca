/*
 * Shows the recipe held by StuffsController and passes the user's edits to it. The dialog keeps no
 * copy of the rows: adding, changing and removing go to the controller, whose changed signal makes
 * redraw build the rows anew. A new component comes from a picker sheet and then goes through
 * AmountDialog, which a tapped row opens directly. Edits take effect in the controller at once, so
 * closing the dialog does not undo them; saving decides whether they are also sent.
 */
#include "features/catalog/stuffs/ui/stuff_structure.h"

#include "components/button/remove_button.h"
#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/custom_block/remote_picture.h"
#include "features/catalog/products/ui/search_products.h"
#include "features/catalog/ui/pickers/search_stuff.h"
#include "components/theme/theme.h"
#include "utils/formats.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/stuffs/ui/amount_dialog.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// One row of the recipe; a press anywhere but on its remove button is a tap.
class StructureRow : public QWidget {
public:
    // tapped is kept for mouseReleaseEvent and must hold a function, as it is called without a
    // check; removed goes to the remove button's click.
    StructureRow(const ProductStructure& row, std::function<void()> tapped, std::function<void()> removed)
        : tapped_(std::move(tapped))
    {
        setObjectName(QStringLiteral("structureRow"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(12, 6, 12, 6);
        line->setSpacing(16);
        // Blank without a picture, so the names line up whether a component has one or not.
        auto* image = new RemotePicture(QSize(50, 50));
        image->setObjectName(QStringLiteral("structureImage"));
        image->setAddress(row.product ? row.product->image : std::nullopt);
        line->addWidget(image);
        auto* name = new QLabel(row.product ? interfaceName(*row.product) : QString());
        name->setObjectName(QStringLiteral("structureName"));
        line->addWidget(name, 1);
        auto* amount = new QLabel(formats::decimalText(row.amount));
        amount->setObjectName(QStringLiteral("structureAmount"));
        line->addWidget(amount);
        auto* remove = new RemoveButton;
        line->addWidget(remove);
        QObject::connect(remove, &QPushButton::clicked, this, std::move(removed));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            tapped_();
        }
    }

private:
    std::function<void()> tapped_;
};

// A button of the dialog, captioned with the translation of the key.
SecondaryButton* button(const QString& captionKey, QRgb colour, const QString& name)
{
    auto* button = new SecondaryButton(i18n::tr(captionKey), Theme::color(colour));
    button->setObjectName(name);
    return button;
}

} // namespace

void StuffStructure::open(QWidget* parent, StuffsController* controller)
{
    // The result callback is empty because the edits are already in the controller when the dialog
    // closes.
    Modal* modal =
        Modal::customDialog(parent, new StuffStructure(controller), 0.8, parent, [](const QVariant&) {}, 0.8);
    modal->setDismissable(false);
}

StuffStructure::StuffStructure(StuffsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), rows_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("stuffStructure"));
    auto* title = new QLabel(i18n::tr("stuffs structure"));
    title->setObjectName(QStringLiteral("dialogTitle"));

    auto* products = button(QStringLiteral("products"), Theme::primary, QStringLiteral("structureProducts"));
    auto* stuffs = button(QStringLiteral("stuff"), Theme::primary, QStringLiteral("structureStuffs"));
    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    pickers->addWidget(products);
    pickers->addWidget(stuffs);
    connect(products, &QPushButton::clicked, this, [this] { pick(false); });
    connect(stuffs, &QPushButton::clicked, this, [this] { pick(true); });

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("structureRows"));
    rows_->setParent(nullptr);
    list->setLayout(rows_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(4);
    // This stretch stays the last item: it pushes the rows to the top, and redraw inserts before
    // it and clears down to it.
    rows_->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("structureScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    band_ = scroll;

    auto* close = button(QStringLiteral("close"), Theme::error, QStringLiteral("structureClose"));
    auto* save = button(QStringLiteral("save"), Theme::primary, QStringLiteral("structureSave"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->setSpacing(16);
    buttons->addWidget(close);
    buttons->addWidget(save);
    connect(close, &QPushButton::clicked, this, [this] { DialogFrame::close(this); });
    connect(save, &QPushButton::clicked, this, [this] {
        // With a stuff id the dialog closes from saveStruct's callback, so a failed save leaves it
        // open. Without one saveStruct would return without calling back, so the dialog closes at
        // once and the rows wait in the controller.
        if (controller_ && controller_->stuffId()) {
            controller_->saveStruct([this] { DialogFrame::close(this, true); });
        } else {
            DialogFrame::close(this);
        }
    });

    auto* column = new QVBoxLayout(this);
    // Tight enough that the title, the pickers and the buttons fit around the rows' band in a box
    // 80 % of the window high.
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addLayout(pickers);
    column->addWidget(scroll, 1);
    column->addLayout(buttons);

    connect(controller, &StuffsController::changed, this, &StuffStructure::redraw);
    redraw();
}

void StuffStructure::pick(bool stuffs)
{
    SearchSheet* sheet = stuffs ? static_cast<SearchSheet*>(new SearchStuff) : new SearchProducts;
    SearchSheet::open(this, sheet, this, [this](const CatalogRecord& record) {
        // AmountDialog starts from the controller's amount text. Without this reset, tapping a row
        // of 3, closing the amount dialog unsaved and then picking a component would offer that 3.
        if (controller_) {
            controller_->setAmountText(QString());
        }
        openAmount(record.as<Product>());
    });
}

// Callers set the controller's amount text first, since the dialog reads it while being built. For
// a component already in the recipe the typed amount replaces the old one: 2 held and 5 typed
// gives 5, not 7.
void StuffStructure::openAmount(const Product& component)
{
    if (!controller_) {
        return;
    }
    Modal::customDialog(this, new AmountDialog(controller_, component), 0.4, this, [](const QVariant&) {}, 0.5);
}

void StuffStructure::redraw()
{
    if (!controller_) {
        return;
    }
    // Later, not now: the row going may hold the button whose click got us here.
    while (rows_->count() > 1) {
        QLayoutItem* item = rows_->takeAt(0);
        if (QWidget* row = item->widget()) {
            // Deletion waits for the event loop, so the old row is hidden now to keep it from
            // showing among the new ones.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QList<ProductStructure>& structure = controller_->structure();
    for (int index = 0; index < structure.size(); ++index) {
        const ProductStructure& row = structure.at(index);
        // A row without a product gets no line here, but it stays in the controller's list and is
        // still sent with the recipe.
        if (!row.product) {
            continue;
        }
        // The handlers get copies, because the controller's list may change or be replaced while
        // this row still exists.
        const Product component = *row.product;
        const double amount = row.amount;
        // Inserting before the stretch keeps the recipe's order: with the stretch alone the count
        // is 1 and the first row goes to 0, the next to 1.
        rows_->insertWidget(
            rows_->count() - 1,
            new StructureRow(
                row,
                [this, component, amount] {
                    if (controller_) {
                        controller_->setAmountText(formats::decimalText(amount));
                        openAmount(component);
                    }
                },
                [this, component] {
                    if (controller_) {
                        controller_->removeStruct(component);
                    }
                }));
    }
}

void StuffStructure::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Worked out again on each resize: in a window 800 high the band gets 440.
    band_->setFixedHeight(qRound(window()->height() * kRowsBandShare));
}
