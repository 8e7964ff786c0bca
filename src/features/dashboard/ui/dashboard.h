#pragma once

#include "features/dashboard/dashboard_controller.h"

#include <QPointer>
#include <QWidget>

#include <map>

class CustomDateTimePicker;
class QFrame;

// The home page's content: the period box and, below it, the panels the user's role may see,
// flowing left to right and wrapping, each a bordered box 500 high.
class Dashboard : public QWidget {
    Q_OBJECT
public:
    explicit Dashboard(QWidget* parent = nullptr);
    ~Dashboard() override;

    DashboardController* controller() const { return controller_; }
    CustomDateTimePicker* periodBox() const { return period_; }
    // The box holding the panel of the slot, or nullptr when it is not shown.
    QFrame* box(DashboardSlot slot) const;

    static constexpr int panelHeight = 500;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int widthOf(DashboardSlot slot, int window, int room) const;

    QPointer<DashboardController> controller_;
    CustomDateTimePicker* period_;
    QWidget* panels_;
    std::map<DashboardSlot, QFrame*> boxes_;
    bool readySent_ = false;
};
