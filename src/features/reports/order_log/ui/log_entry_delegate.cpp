/*
 * Turns log entries into list rows and draws them. The model holds its own copy of the
 * controller's entries and builds a LogBlock from one on request; the delegate gets that block
 * through blockRole for measuring, painting and clicks alike. Because blocks are built afresh, a
 * changed refusals switch alters them without new entries, but the view learns of new heights only
 * through refresh(). The height computed for a block and the lines painted for it must follow the
 * same count.
 */
#include "features/reports/order_log/ui/log_entry_delegate.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/reports/order_log/order_logs_controller.h"
#include "utils/translations.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int lineHeight = 26;
constexpr int padding = 8;
constexpr int indent = 32;
constexpr int buttonSize = 22;

// Counts one heading line, one line per job and one per item. Two jobs with 3 and 1 items make 1 +
// 4 + 2 = 7 lines, so 7 * 26 + 16 = 198 pixels; a block without jobs takes 42. An empty block gets
// height 0, so its row stays in the model but takes no space.
int blockHeight(const LogBlock& block)
{
    if (block.isEmpty()) {
        return 0;
    }
    int lines = 1;
    for (const LogBlock::Job& job : block.jobs) {
        lines += 1 + static_cast<int>(job.items.size());
    }
    return lines * lineHeight + 2 * padding;
}
}  // namespace

// Lets a LogBlock travel in a QVariant, which is how blockRole passes it to the delegate.
Q_DECLARE_METATYPE(LogBlock)

LogEntryModel::LogEntryModel(OrderLogsController* controller, bool withFilter, QObject* parent)
    : QAbstractListModel(parent), controller_(controller), withFilter_(withFilter)
{
    refresh();
}

int LogEntryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

const LogEntry& LogEntryModel::entry(int row) const
{
    return shown_.at(row);
}

LogBlock LogEntryModel::block(int row) const
{
    // The refusals switch counts only for a model built with the filter, and only while the
    // controller is alive; the QPointer turns null once it is destroyed.
    return LogBlock::of(shown_.at(row), withFilter_ && controller_ && controller_->refusalsOnly());
}

QVariant LogEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= shown_.size()) {
        return {};
    }
    if (role == blockRole) {
        return QVariant::fromValue(block(index.row()));
    }
    if (role == Qt::DisplayRole) {
        const LogBlock shown = block(index.row());
        return shown.isEmpty() ? QString() : shown.title + QLatin1Char(' ') + shown.number + shown.time;
    }
    return {};
}

void LogEntryModel::refresh()
{
    beginResetModel();
    // The copy is swapped between the reset calls, so row numbers stay valid for the view until it
    // is told to start over.
    shown_ = controller_ ? controller_->entries() : QList<LogEntry>();
    endResetModel();
}

// Painting and hit testing both use this with the full row rectangle, so the picture and the
// clickable area coincide. For a row at x 0, y 100 and 401 wide the centre is 200, and the
// button's corner lies at 260, 100 + 8 + 2 = 110.
QRect LogEntryDelegate::receiptButton(const QRect& row)
{
    const int centre = row.center().x();
    return {centre + 60, row.top() + padding + (lineHeight - buttonSize) / 2, buttonSize, buttonSize};
}

QSize LogEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // As wide as the list shows, never wider: the time sits at the right edge.
    const auto* view = qobject_cast<const QAbstractItemView*>(parent());
    // The view is found only if it was given as the delegate's parent; otherwise the option's
    // width is used.
    const int width = view ? view->viewport()->width() : option.rect.width();
    return {width, blockHeight(index.data(LogEntryModel::blockRole).value<LogBlock>())};
}

void LogEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const LogBlock block = index.data(LogEntryModel::blockRole).value<LogBlock>();
    // Leaves before anything is drawn, so a hidden row gets no separator either.
    if (block.isEmpty()) {
        return;
    }
    // The view uses one painter for many rows, so pen and font changes must be undone at the end.
    painter->save();
    const QRect row = option.rect.adjusted(padding, padding, -padding, -padding);
    QRect line(row.left(), row.top(), row.width(), lineHeight);
    painter->setPen(Theme::color(Theme::text));
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, block.title);
    painter->setFont(option.font);
    if (!block.number.isEmpty()) {
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, block.number);
    }
    if (block.receipt) {
        const QRect button = receiptButton(option.rect);
        painter->drawPixmap(button, TintedIcon::icon(QStringLiteral("receipt"), Theme::color(Theme::primary),
                                                     QSize(buttonSize, buttonSize))
                                        .pixmap(buttonSize, buttonSize));
    }
    painter->setPen(Theme::color(Theme::mutedText));
    painter->drawText(line, Qt::AlignRight | Qt::AlignVCenter, block.time);
    for (const LogBlock::Job& job : block.jobs) {
        // The same rectangle moves down one line for each job and each item, matching the count in
        // blockHeight.
        line.translate(0, lineHeight);
        painter->setPen(Theme::color(job.failed ? Theme::error : Theme::text));
        painter->setFont(bold);
        const QString user = job.failed ? job.user + QStringLiteral(" — ") + i18n::tr("print failed") : job.user;
        painter->drawText(line.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, user);
        painter->setFont(option.font);
        painter->setPen(Theme::color(Theme::text));
        for (const QString& item : job.items) {
            line.translate(0, lineHeight);
            painter->drawText(line.adjusted(2 * indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, item);
        }
    }
    painter->setPen(QPen(Theme::color(Theme::hint), 1));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

bool LogEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const LogBlock block = index.data(LogEntryModel::blockRole).value<LogBlock>();
        // Both the mouse position and option.rect are in viewport coordinates. Returning true
        // marks the click as handled, so the base class does not see it.
        if (block.receipt && receiptButton(option.rect).contains(mouse->position().toPoint())) {
            emit receipt(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
