#pragma once

#include "features/reports/order_log/order_logs_controller.h"
#include "screen/main_layout.h"

#include <QPointer>

class CustomCheckbox;
class CustomDateTimePicker;
class LogEntryModel;
class QListView;

// The terminals' event log in the page frame. The archive page ("/report_archive_order") has the
// period box and the refusals switch; the monitoring page ("/report_archive_monitoring") shows the
// last two hours without controls.
class OrderLogsPage : public MainLayout {
    Q_OBJECT
public:
    enum class Kind { archive, monitoring };

    explicit OrderLogsPage(Kind kind, QWidget* parent = nullptr);
    ~OrderLogsPage() override;

    OrderLogsController* controller() const { return controller_; }
    QListView* list() const { return list_; }
    CustomDateTimePicker* periodBox() const { return period_; }
    CustomCheckbox* refusals() const { return refusals_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    OrderLogsPage(Kind kind, QWidget* body, QWidget* parent);
    void redraw();

    QPointer<OrderLogsController> controller_;
    LogEntryModel* model_;
    QListView* list_;
    CustomDateTimePicker* period_ = nullptr;
    CustomCheckbox* refusals_ = nullptr;
};

class Router;
// The archive page and the archive monitoring page.
void registerOrderLogPages(Router& router);
