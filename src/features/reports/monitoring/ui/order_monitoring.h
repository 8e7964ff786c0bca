#pragma once

#include "features/reports/monitoring/order_monitoring_controller.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class QListView;

// The open orders as rows of the panel.
class OpenOrdersModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit OpenOrdersModel(OrderMonitoringController* controller, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refresh();

    static constexpr int leadingRole = Qt::UserRole + 1;
    static constexpr int subtitleRole = Qt::UserRole + 2;
    static constexpr int trailingRole = Qt::UserRole + 3;

private:
    QPointer<OrderMonitoringController> controller_;
    int rows_ = 0;
};

// One open order: position and waiter, the sum over the time it was opened, the table.
class OpenOrderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The monitoring panel of the dashboard: "Мониторинг" over the open orders; a tap shows the
// order's receipt. It brings its controller and refreshes by itself.
class OrderMonitoring : public QWidget {
    Q_OBJECT
public:
    explicit OrderMonitoring(QWidget* parent = nullptr);
    ~OrderMonitoring() override;

    OrderMonitoringController* controller() const { return controller_; }
    QListView* list() const { return list_; }

private:
    void redraw();

    QPointer<OrderMonitoringController> controller_;
    OpenOrdersModel* model_;
    QListView* list_;
};
