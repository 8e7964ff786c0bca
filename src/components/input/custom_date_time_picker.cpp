/*
 * Shows a period as the text of a push button and edits it through DateTimeRangeDialog. The period
 * lives in range_, written by setRange and by a confirmed pick; redraw must follow each write, as
 * the text is not derived anywhere else.
 */
#include "components/input/custom_date_time_picker.h"

#include "components/input/date_time_range_dialog.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

namespace {
DateTimeRange nowToNow()
{
    // Read once, so that both ends are exactly the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    return DateTimeRange{now, now};
}
} // namespace

CustomDateTimePicker::CustomDateTimePicker(const std::optional<DateTimeRange>& range, const QString& format,
                                           QWidget* parent)
    : QPushButton(parent), range_(range.value_or(nowToNow())), format_(format)
{
    setFixedSize(350, 40);
    setCursor(Qt::PointingHandCursor);
    const QSize iconSize(18, 18);
    setIcon(TintedIcon::icon(QStringLiteral("calendar"), Theme::color(Theme::primary), iconSize));
    setIconSize(iconSize);
    connect(this, &QPushButton::clicked, this, &CustomDateTimePicker::openPicker);
    redraw();
}

void CustomDateTimePicker::setRange(const DateTimeRange& range)
{
    range_ = range;
    redraw();
}

void CustomDateTimePicker::openPicker()
{
    // The second this is the context of the callback: once the box is destroyed, the callback no
    // longer runs.
    DateTimeRangeDialog::pick(this, range_, this, [this](std::optional<DateTimeRange> picked) {
        if (picked) {
            range_ = *picked;
        }
        redraw();
        emit changed(range_);
        if (picked) {
            // The parameter hides the signal of the same name, so this-> is needed to reach it.
            emit this->picked(range_);
        }
    });
}

void CustomDateTimePicker::redraw()
{
    setText(range_.start.toString(format_) + QStringLiteral(" - ") + range_.end.toString(format_));
}
