#pragma once

#include "features/reports/order_log/log_entry.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>

class OrderLogsController;

// The controller's entries as rows; a row's block is what LogBlock::of makes of it.
class LogEntryModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int blockRole = Qt::UserRole + 1;

    LogEntryModel(OrderLogsController* controller, bool withFilter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const LogEntry& entry(int row) const;
    LogBlock block(int row) const;
    void refresh();

private:
    QPointer<OrderLogsController> controller_;
    bool withFilter_;
    QList<LogEntry> shown_;
};

// Paints one block: the title, the number with the receipt button, the time, and for print jobs
// their lines; a thin line under every shown block. A press on the receipt button emits receipt.
class LogEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static QRect receiptButton(const QRect& row);

signals:
    void receipt(int row);
};
