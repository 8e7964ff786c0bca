#pragma once

#include "components/custom_block/dialog_frame.h"
#include "utils/forms/date_time_range.h"

#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;
class MainButton;

// Picks a period: a calendar and a time for its start beside a calendar and a time for its end.
// Confirming gives the two picked moments; cancelling or a press outside gives none.
class DateTimeRangeDialog : public DialogFrame {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<DateTimeRange> picked)>;

    static DateTimeRangeDialog* pick(QWidget* inside, const DateTimeRange& initial, QObject* context, Done done);

    QCalendarWidget* startCalendar() const { return startCalendar_; }
    QCalendarWidget* endCalendar() const { return endCalendar_; }
    QTimeEdit* startTime() const { return startTime_; }
    QTimeEdit* endTime() const { return endTime_; }
    MainButton* confirmButton() const { return confirm_; }

    DateTimeRange pickedRange() const;

protected:
    QRect boxGeometry() const override;

private:
    DateTimeRangeDialog(QWidget* inside, const DateTimeRange& initial);

    QCalendarWidget* startCalendar_;
    QCalendarWidget* endCalendar_;
    QTimeEdit* startTime_;
    QTimeEdit* endTime_;
    MainButton* confirm_;
};
