/*
 * Shows the controller's shownList as a three-column table with a search box above it and an
 * "edit" action. The model keeps no rows of its own: it reads the controller on each request and
 * resets itself whenever changed is emitted. Search text and the edit action go straight to the
 * controller, whose next change brings the new rows back through that reset. Thumbnails are the
 * one thing the model stores; they are loaded when a cell first asks for them.
 */
#include "features/front/fast_access/ui/fast_access_list.h"

#include "components/button/filled_button.h"
#include "components/custom_block/remote_picture.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/text_input.h"
#include "components/table/data_table.h"
#include "features/front/fast_access/fast_access_controller.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "№" (the entry's id), the item's name, and its 50 by 30 thumbnail beside the branch's name.
class FastAccessModel : public QAbstractTableModel {
public:
    // A full reset is used because changed does not say which rows differ; views then drop what
    // they knew of the old rows and ask again.
    FastAccessModel(FastAccessController* controller, QObject* parent)
        : QAbstractTableModel(parent), controller_(controller)
    {
        connect(controller, &FastAccessController::changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent means the children of a cell, and a flat table has none. A destroyed
        // controller reads as an empty table.
        return parent.isValid() || !controller_ ? 0 : static_cast<int>(controller_->shownList().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Guards against a row asked for after the list has become shorter or the controller is
        // gone.
        if (!controller_ || index.row() >= controller_->shownList().size()) {
            return {};
        }
        const FastAccess& entry = controller_->shownList().at(index.row());
        if (role == Qt::DecorationRole && index.column() == 2) {
            return thumbnail(entry.product.image.value_or(QString()));
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        switch (index.column()) {
        case 0:
            return entry.id ? QString::number(*entry.id) : QString();
        case 1:
            return fastAccessItemName(entry);
        default:
            return fastAccessFilialName(entry);
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        switch (section) {
        case 0:
            return QStringLiteral("№");
        case 1:
            return i18n::tr("products");
        default:
            return i18n::tr("filial");
        }
    }

private:
    // Returns the scaled picture if it is cached; otherwise it starts the load and returns
    // nothing, so the cell stays without a picture until dataChanged makes the view ask again.
    QVariant thumbnail(const QString& address) const
    {
        if (address.isEmpty()) {
            return {};
        }
        if (const auto found = pictures_.constFind(address); found != pictures_.constEnd()) {
            return found->isNull() ? QVariant() : QVariant(*found);
        }
        // The empty pixmap marks the address as already requested. Without it every repaint during
        // the load would start another one. A load that yields a null picture leaves the mark in
        // place, so it is not tried again by this model.
        pictures_.insert(address, QPixmap());
        // data() is const, but the load needs a non-const object as its context and for emitting
        // the signal.
        auto* self = const_cast<FastAccessModel*>(this);
        PictureCache::shared().load(address, self, [self, address](const QPixmap& picture) {
            self->pictures_.insert(address, picture.isNull() ? picture
                                                             : picture.scaled(50, 30, Qt::KeepAspectRatio,
                                                                              Qt::SmoothTransformation));
            // The whole column is announced, since several rows may show the same address and rows
            // may have moved during the load.
            emit self->dataChanged(self->index(0, 2), self->index(self->rowCount() - 1, 2));
        });
        return {};
    }

    QPointer<FastAccessController> controller_;
    mutable QHash<QString, QPixmap> pictures_;
};

} // namespace

FastAccessList::FastAccessList(QWidget* parent) : FastAccessList(new QWidget, parent) {}

FastAccessList::FastAccessList(QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    // Asked before put, which registers a controller and would make the answer always true. The
    // ready step is scheduled only when none was registered before this page.
    const bool created = !services().isRegistered<FastAccessController>();
    controller_ = services().put(std::make_unique<FastAccessController>(), false, this);
    if (created) {
        readyAfterFirstFrame(this, controller_);
    }
    // The key ends in a Cyrillic letter; it is the key the translation tables hold.
    search_ = new TextInput(i18n::tr(QStringLiteral("enter nam\u0435")), QStringLiteral("search"), false);
    table_ = new DataTable;
    table_->setModel(new FastAccessModel(controller_, this));
    table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table_->setColumnWidth(0, 96);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addWidget(search_);
    column->addWidget(table_, 1);

    menu_ = new FloatingActionMenu(this);
    connect(menu_->addAction(i18n::tr("edit")), &QPushButton::clicked, controller_.data(),
            &FastAccessController::routeToEdit);
    connect(search_, &LineInput::submitted, controller_.data(), &FastAccessController::searchProducts);
    // Entries are not selected here: the board is where they change.
    connect(table_, &DataTable::rowClicked, table_, [this] { table_->setSelectedRow(std::nullopt); });
}
