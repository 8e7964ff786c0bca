/*
 * Shows two calendars and two time editors in a dialog and hands the outcome to a callback. pick
 * creates the dialog, ties its closed signal to the callback and then shows it. The buttons end it
 * through closeWith, with either an empty value or the range that pickedRange reads from the four
 * editors.
 */
#include "components/input/date_time_range_dialog.h"

#include "components/button/main_button.h"
#include "components/theme/theme.h"
#include "utils/translations.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// The least gap kept between the box and each edge of the window.
constexpr int windowMargin = 24;

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("textStyle", QStringLiteral("titleMedium"));
    return label;
}

QTimeEdit* timeEditor(const QTime& time, QWidget* parent)
{
    auto* editor = new QTimeEdit(time, parent);
    // Only the sections named in the format can be edited, so the seconds are part of it.
    editor->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    editor->setAlignment(Qt::AlignCenter);
    return editor;
}

QCalendarWidget* calendar(const QDate& date, QWidget* parent)
{
    auto* widget = new QCalendarWidget(parent);
    // Month and day names in the interface language.
    widget->setLocale(QLocale(Languages::instance().current()));
    widget->setSelectedDate(date);
    widget->setGridVisible(false);
    widget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Comes after the locale, because a locale change resets the first day to that locale's own.
    widget->setFirstDayOfWeek(Qt::Monday);
    QTextCharFormat weekend;
    weekend.setForeground(Theme::color(Theme::error));
    widget->setWeekdayTextFormat(Qt::Saturday, weekend);
    widget->setWeekdayTextFormat(Qt::Sunday, weekend);
    return widget;
}
} // namespace

DateTimeRangeDialog::DateTimeRangeDialog(QWidget* inside, const DateTimeRange& initial) : DialogFrame(inside, nullptr)
{
    box()->setProperty("dialogShape", QStringLiteral("picker"));
    auto* content = new QWidget(box());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);

    // Creation order is the default Tab order: both calendars, then both times, then the buttons
    // made below.
    startCalendar_ = calendar(initial.start.date(), content);
    endCalendar_ = calendar(initial.end.date(), content);
    startTime_ = timeEditor(initial.start.time(), content);
    endTime_ = timeEditor(initial.end.time(), content);

    // Column 0 holds the start and column 1 the end, each with its heading, calendar and time from
    // top to bottom. The grid has no parent until addLayout gives it one.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(8);
    grid->addWidget(heading(i18n::tr("start"), content), 0, 0);
    grid->addWidget(heading(i18n::tr("end"), content), 0, 1);
    grid->addWidget(startCalendar_, 1, 0);
    grid->addWidget(endCalendar_, 1, 1);
    grid->addWidget(startTime_, 2, 0);
    grid->addWidget(endTime_, 2, 1);
    layout->addLayout(grid);

    auto* cancel = new MainButton(i18n::tr("cancel"), Theme::color(Theme::error), content);
    confirm_ = new MainButton(i18n::tr("confirm"), Theme::color(Theme::primary), content);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirm_);
    layout->addLayout(buttons);
    boxLayout()->addWidget(content);

    connect(cancel, &QPushButton::clicked, this, [this] { closeWith({}); });
    // The editors are read at the moment of the click, not when the dialog is built.
    connect(confirm_, &QPushButton::clicked, this, [this] { closeWith(QVariant::fromValue(pickedRange())); });
}

DateTimeRangeDialog* DateTimeRangeDialog::pick(QWidget* inside, const DateTimeRange& initial, QObject* context,
                                               Done done)
{
    auto* dialog = new DateTimeRangeDialog(inside, initial);
    // With context as the receiver, the callback is dropped once that object is destroyed. The
    // connection is made before the dialog is shown, so no closing can be missed.
    connect(dialog, &DialogFrame::closed, context, [done = std::move(done)](const QVariant& value) {
        // An empty QVariant does not convert to DateTimeRange, so a cancelled dialog reaches the
        // callback as nullopt.
        done(value.canConvert<DateTimeRange>() ? std::optional(value.value<DateTimeRange>()) : std::nullopt);
    });
    dialog->showOverlay();
    return dialog;
}

DateTimeRange DateTimeRangeDialog::pickedRange() const
{
    // Each moment joins the date of a calendar with the time below it, taken as local time.
    return DateTimeRange{QDateTime(startCalendar_->selectedDate(), startTime_->time()),
                         QDateTime(endCalendar_->selectedDate(), endTime_->time())};
}

QRect DateTimeRangeDialog::boxGeometry() const
{
    const QSize wanted = box()->sizeHint();
    // The box gets its preferred size unless the window is too small. A box that wants 900 in a
    // window 800 wide gets 800 - 2 * 24 = 752 and, once centred, starts at 24.
    QRect area(0, 0, qMin(wanted.width(), width() - 2 * windowMargin),
               qMin(wanted.height(), height() - 2 * windowMargin));
    area.moveCenter(rect().center());
    return area;
}
