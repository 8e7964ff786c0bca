/*
 * Shows the open orders as a scrolling list that redraws whenever its controller changes. The
 * widget registers the controller under its own scope; the model holds only a row count and asks
 * the controller for each line, and the delegate paints it from the model's roles. A changed
 * signal leads to redraw(), which resets the model and puts the scroll position back. Clicking a
 * row opens the receipt of the order at that index.
 */
#include "features/reports/monitoring/ui/order_monitoring.h"

#include "components/theme/theme.h"
#include "features/reports/monitoring/order_monitoring_controller.h"
#include "features/reports/receipt/ui/receipt_dialog.h"
#include "utils/service_locator.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int rowHeight = 56;
constexpr int leadingWidth = 100;
constexpr int trailingWidth = 70;
}  // namespace

OpenOrdersModel::OpenOrdersModel(OrderMonitoringController* controller, QObject* parent)
    : QAbstractListModel(parent), controller_(controller)
{
    refresh();
}

int OpenOrdersModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has children, as Qt expects of list models.
    return parent.isValid() ? 0 : rows_;
}

QVariant OpenOrdersModel::data(const QModelIndex& index, int role) const
{
    // The row count dates from the last refresh() while the orders are read live, so a row may lie
    // past the end, or the controller may be gone.
    if (!controller_ || !index.isValid() || index.row() >= controller_->orders().size()) {
        return {};
    }
    const OrderMonitoringController::Line line = controller_->line(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return line.title;
    case leadingRole:
        return line.leading;
    case subtitleRole:
        return line.subtitle;
    case trailingRole:
        return line.trailing;
    default:
        return {};
    }
}

void OpenOrdersModel::refresh()
{
    beginResetModel();
    // Changed between begin and end, so the view never meets a new count without being told to
    // drop its old rows.
    rows_ = controller_ ? static_cast<int>(controller_->orders().size()) : 0;
    endResetModel();
}

QSize OpenOrderDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

void OpenOrderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    if (option.state & QStyle::State_MouseOver) {
        painter->fillRect(option.rect, Theme::color(Theme::primarySoft));
    }
    const QRect row = option.rect.adjusted(12, 4, -12, -4);
    QFont bold = option.font;
    bold.setBold(true);
    painter->setPen(Theme::color(Theme::text));
    painter->setFont(option.font);
    painter->drawText(QRect(row.left(), row.top(), leadingWidth, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(index.data(OpenOrdersModel::leadingRole).toString(),
                                                        Qt::ElideRight, leadingWidth));
    // The sum and the table on the first line, the time under them across both: a panel 30 %
    // of the window has no room for the three side by side.
    const int middleLeft = row.left() + leadingWidth + 8;
    // For an item 400 pixels wide starting at 0, the margins leave 12 to 387 and the middle starts
    // at 120: the title gets 387 - 70 - 120 = 197 pixels, the time 267, each 24 high.
    const QRect title(middleLeft, row.top(), row.right() - trailingWidth - middleLeft, row.height() / 2);
    const QRect subtitle(middleLeft, row.top() + row.height() / 2, row.right() - middleLeft, row.height() / 2);
    painter->setFont(bold);
    painter->drawText(title, Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
    painter->setFont(option.font);
    painter->setPen(Theme::color(Theme::mutedText));
    painter->drawText(subtitle, Qt::AlignLeft | Qt::AlignTop, index.data(OpenOrdersModel::subtitleRole).toString());
    painter->setPen(Theme::color(Theme::text));
    painter->drawText(QRect(row.right() - trailingWidth, row.top(), trailingWidth, row.height() / 2),
                      Qt::AlignRight | Qt::AlignBottom,
                      painter->fontMetrics().elidedText(index.data(OpenOrdersModel::trailingRole).toString(),
                                                        Qt::ElideRight, trailingWidth));
    // Uses option.rect, not the inset row, so the line runs the full width between neighbours.
    painter->setPen(QPen(Theme::color(Theme::hint), 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

OrderMonitoring::OrderMonitoring(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("orderMonitoring"));
    // The widget itself is the scope key, which the destructor uses to take the controller out
    // again.
    controller_ = services().put(std::make_unique<OrderMonitoringController>(), false, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    auto* heading = new QLabel(QStringLiteral("Мониторинг"));
    heading->setObjectName(QStringLiteral("panelHeading"));
    QFont font = heading->font();
    font.setPointSize(16);
    font.setBold(true);
    heading->setFont(font);
    column->addWidget(heading);

    list_ = new QListView;
    list_->setObjectName(QStringLiteral("openOrders"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    // Holds because sizeHint() gives every row the same height; rows of varying height would break
    // it.
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    model_ = new OpenOrdersModel(controller_, this);
    list_->setModel(model_);
    list_->setItemDelegate(new OpenOrderDelegate(list_));
    column->addWidget(list_, 1);

    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Guards at(), which needs a valid index, should the list have shrunk since the rows were
        // counted.
        if (controller_ && index.row() < controller_->orders().size()) {
            ReceiptDialog::showReciept(this, controller_->orders().at(index.row()));
        }
    });
    connect(controller_.data(), &BaseUtils::changed, this, &OrderMonitoring::redraw);
}

OrderMonitoring::~OrderMonitoring()
{
    services().removeScope(this);
}

void OrderMonitoring::redraw()
{
    // Read before the reset, which makes the view lay its rows out anew; setValue() then keeps it
    // within the scroll bar's range.
    const int position = list_->verticalScrollBar()->value();
    model_->refresh();
    list_->verticalScrollBar()->setValue(position);
}
