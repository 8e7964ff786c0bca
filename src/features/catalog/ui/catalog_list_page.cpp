/*
 * Builds the list page of one catalog member and keeps it in step with the member's controller.
 * Search text, row clicks and menu buttons go to the controller; its changed signal comes back to
 * redraw, which refreshes the model and then restores the selected row. The controller has to be
 * registered before the model and the connections, since they take it. It is held by a QPointer,
 * so handlers that run in the page check it first.
 */
#include "features/catalog/ui/catalog_list_page.h"

#include "components/button/filled_button.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/text_input.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/catalog/catalog_controller.h"
#include "features/catalog/catalog_table_model.h"
#include "utils/translations.h"

#include <algorithm>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QSize actionIconSize(20, 20);
// Room for an id of six digits: the number column need not share the width with the names.
constexpr int numberColumnWidth = 96;
} // namespace

CatalogListPage::CatalogListPage(const CatalogMember& member, QWidget* parent)
    : CatalogListPage(member, new QWidget, parent)
{}

// The body arrives as a parameter because the base class needs it as content while this
// constructor still has to put a layout on it.
CatalogListPage::CatalogListPage(const CatalogMember& member, QWidget* body, QWidget* parent)
    : MainLayout(body, nullptr, parent)
{
    // Registered after the frame, so that the controller finds the frame's title to set.
    controller_ = CatalogController::registerFor(member, this, &ownsController_);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);

    if (member.searchesByButton) {
        searchButton_ = new QToolButton;
        searchButton_->setObjectName(QStringLiteral("inputAction"));
        searchButton_->setCursor(Qt::PointingHandCursor);
        searchButton_->setFocusPolicy(Qt::NoFocus);
        searchButton_->setIconSize(actionIconSize);
        searchButton_->setIcon(
            TintedIcon::icon(QStringLiteral("search"), Theme::color(Theme::primary), actionIconSize));
    }
    search_ = new TextInput(i18n::tr("search"), QStringLiteral("search"), false, {.icon = searchButton_});
    column->addWidget(search_);
    // With a button, the text is read at the moment of the click; without one, submitting the
    // input runs the search. Only one of the two is connected.
    if (searchButton_) {
        connect(searchButton_, &QToolButton::clicked, this, [this] {
            if (controller_) {
                controller_->searchProducts(search_->text());
            }
        });
    } else {
        connect(search_, &LineInput::submitted, this, [this](const QString& text) {
            if (controller_) {
                controller_->searchProducts(text);
            }
        });
    }

    table_ = new DataTable;
    model_ = new CatalogTableModel(controller_, this);
    table_->setModel(model_);
    column->addWidget(table_, 1);
    connect(table_, &DataTable::rowClicked, this, [this](int row) {
        if (controller_) {
            controller_->selected(row);
        }
    });

    menu_ = new FloatingActionMenu(this);
    // Delete, edit and add connect straight to the controller, so Qt drops them when it is
    // destroyed. The member's own actions run in a lambda owned by the page and need their own
    // check.
    connect(menu_->addAction(i18n::tr("delete"), Theme::color(Theme::error)), &QPushButton::clicked, controller_.data(),
            &CatalogController::remove);
    connect(menu_->addAction(i18n::tr("edit")), &QPushButton::clicked, controller_.data(),
            &CatalogController::routeToEdit);
    for (const CatalogAction& action : member.actions) {
        connect(menu_->addAction(i18n::tr(action.captionKey)), &QPushButton::clicked, this, [this, run = action.run] {
            if (controller_) {
                run(*controller_);
            }
        });
    }
    connect(menu_->addAction(i18n::tr("add")), &QPushButton::clicked, controller_.data(),
            &CatalogController::routeToCreate);

    connect(controller_.data(), &CatalogController::changed, this, &CatalogListPage::redraw);
    // The signal reports later changes only; this call shows what the controller already holds.
    redraw();
}

void CatalogListPage::redraw()
{
    model_->refresh();
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->setColumnWidth(0, numberColumnWidth);
    table_->setSelectedRow(controller_ ? controller_->selectedRow() : std::nullopt);
}

// A page can be shown many times, but readySent_ lets the call through once, and only for a
// controller this page registered.
void CatalogListPage::showEvent(QShowEvent* event)
{
    MainLayout::showEvent(event);
    // onReady once the first frame of the page that brought the controller is on screen.
    if (!readySent_ && ownsController_ && controller_) {
        readySent_ = true;
        controller_->readyAfterThisTurn();
    }
}

// A window 900 pixels high gives a table of 750; one of 120 would give -30, so the height stops at
// 0.
void CatalogListPage::resizeEvent(QResizeEvent* event)
{
    MainLayout::resizeEvent(event);
    // As tall as the window less 150, whatever the frame around the page takes.
    table_->setFixedHeight(std::max(0, window()->height() - kTableWindowLess));
}
