#pragma once

#include "utils/forms/date_time_range.h"

#include <QPushButton>

#include <optional>

// A box 350 by 40 showing a period as "start - end". A tap opens the range picker preset to the
// period; confirmed, the period becomes the picked one; confirmed or dismissed, the owner is then
// called back with the current period.
//   auto* period = new CustomDateTimePicker(controller->period());
//   connect(period, &CustomDateTimePicker::changed, controller, &OrderReportController::setPeriod);
class CustomDateTimePicker : public QPushButton {
    Q_OBJECT
public:
    static inline const QString defaultFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

    // Without a period the box starts at now to now.
    explicit CustomDateTimePicker(const std::optional<DateTimeRange>& range, const QString& format = defaultFormat,
                                  QWidget* parent = nullptr);

    DateTimeRange range() const { return range_; }
    void setRange(const DateTimeRange& range);

signals:
    void changed(const DateTimeRange& range);
    // Only a confirmed pick: dismissing the picker leaves the owner's period alone.
    void picked(const DateTimeRange& range);

private:
    void openPicker();
    void redraw();

    DateTimeRange range_;
    QString format_;
};
