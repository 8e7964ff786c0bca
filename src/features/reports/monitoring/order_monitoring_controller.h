#pragma once

#include "features/base/base_utils.h"
#include "features/reports/live/live_refresh.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/report/orders.h"

#include <QList>
#include <QString>

// The orders open right now, with the tables they are taken for, refreshed every 5 seconds
// while the dashboard is shown.
class OrderMonitoringController : public BaseUtils {
    Q_OBJECT
public:
    explicit OrderMonitoringController(QObject* parent = nullptr);

    void onInit() override;
    void onClose() override;

    void getTableList();
    void getOrderList();

    const QList<Orders>& orders() const { return orders_; }
    const QList<Tables>& tables() const { return tables_; }
    bool isRefreshing() const { return refresh_.isActive(); }

    // One line of the panel.
    struct Line {
        QString leading;   // "1.  Aziz"
        QString title;     // the sum
        QString subtitle;  // when it was opened, local time
        QString trailing;  // the table's name, "0" when unknown
    };
    Line line(int index) const;

private:
    LiveRefresh refresh_;
    QList<Orders> orders_;
    QList<Tables> tables_;
};
