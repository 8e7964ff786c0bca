/*
 * Builds the filter sheet and collects its choices in result_, which starts empty and gains a key
 * when a range is completed or a dropdown entry is chosen. Accept closes the sheet with that map,
 * so a missing key tells the list that the user left that part alone. A completed range is also
 * written to invoice_period, where it outlives the sheet.
 */
#include "features/warehouse/invoice/ui/invoice_filter.h"

#include "components/button/main_button.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/dropdown_input.h"
#include "components/theme/theme.h"
#include "features/warehouse/invoice/invoice_period.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QCalendarWidget>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

namespace {
constexpr int periodBoxWidth = 400;
constexpr int fadeMilliseconds = 500;
} // namespace

InvoiceFilter::InvoiceFilter(const Options& options, QWidget* parent)
    : QWidget(parent), partyKey_(options.partyKey), periodBox_(new QPushButton(this)),
      calendar_(new QCalendarWidget(this)), accept_(new MainButton(i18n::tr("accept"), Theme::color(Theme::primary), this))
{
    setObjectName(QStringLiteral("invoiceFilter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);

    periodBox_->setObjectName(QStringLiteral("periodBox"));
    periodBox_->setFixedSize(periodBoxWidth, 44);
    periodBox_->setCursor(Qt::PointingHandCursor);
    periodBox_->setText(invoice_period::caption(options.from, options.to));
    layout->addWidget(periodBox_, 0, Qt::AlignHCenter);
    connect(periodBox_, &QPushButton::clicked, this, [this] { showCalendar(!calendarShown_); });

    calendar_->setObjectName(QStringLiteral("periodCalendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // showCalendar() casts the calendar's effect to this type without a check, so it must be
    // installed here and stay the calendar's effect.
    calendar_->setGraphicsEffect(new QGraphicsOpacityEffect(calendar_));
    calendar_->hide();
    layout->addWidget(calendar_, 0, Qt::AlignHCenter);
    connect(calendar_, &QCalendarWidget::clicked, this, &InvoiceFilter::tapDay);

    // "all" first: a provider once chosen can be cleared again.
    QList<OptionEntry> entries{OptionEntry{0, i18n::tr("all")}};
    entries += options.parties;
    parties_ = new DropdownInput(QStringLiteral("provider"), options.hint, entries, options.chosenParty, false, this);
    layout->addWidget(parties_);
    connect(parties_, &DropdownInput::chosen, this,
            [this](const QVariant& index) { result_.insert(partyKey_, index.toInt()); });

    layout->addStretch();
    layout->addWidget(accept_);
    connect(accept_, &QPushButton::clicked, this, [this] { DialogFrame::close(this, result_); });
}

void InvoiceFilter::open(QWidget* parent, const Options& options, QObject* context,
                         std::function<void(const QVariantMap& result)> applied)
{
    CustomBottomSheet::customBottomSheet(parent, new InvoiceFilter(options), context,
                                         [applied = std::move(applied)](const QVariant& result) {
                                             // Accept passes a map even when nothing was changed,
                                             // and an empty map still counts, so applied runs then
                                             // too. A closing with another kind of value is
                                             // ignored.
                                             if (result.typeId() == QMetaType::QVariantMap) {
                                                 applied(result.toMap());
                                             }
                                         });
}

void InvoiceFilter::tapDay(const QDate& day)
{
    // A valid pendingStart_ means that one end is chosen and the next tap completes the range.
    if (!pendingStart_.isValid()) {
        pendingStart_ = day;
        markPending();
        return;
    }
    // The days may be tapped in either order: 5 March and then 1 March gives 1 to 5 March. Tapping
    // the same day twice gives a range of one day.
    const QDate first = qMin(pendingStart_, day);
    const QDate last = qMax(pendingStart_, day);
    // Cleared before markPending(), which then just removes the highlight; the next tap starts a
    // new range.
    pendingStart_ = QDate();
    markPending();
    invoice_period::remember(first, last);
    // Read back after remember(), so the result holds the same "yyyy-MM-dd" texts as the shared
    // period.
    result_.insert(invoice_period::from, invoice_period::start());
    result_.insert(invoice_period::to, invoice_period::end());
    periodBox_->setText(invoice_period::caption(invoice_period::start(), invoice_period::end()));
    showCalendar(false);
}

void InvoiceFilter::markPending()
{
    // A null date resets the formats of all days, which removes the earlier mark without having to
    // know its day.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    if (pendingStart_.isValid()) {
        QTextCharFormat start;
        start.setBackground(Theme::color(Theme::primary));
        start.setForeground(Qt::white);
        calendar_->setDateTextFormat(pendingStart_, start);
    }
}

void InvoiceFilter::showCalendar(bool shown)
{
    calendarShown_ = shown;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(calendar_->graphicsEffect());
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(fadeMilliseconds);
    // Hiding starts from the present opacity, so closing in the middle of a fade-in does not jump
    // to full opacity first.
    fade->setStartValue(effect->opacity());
    fade->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        // The effect is made transparent before show(), otherwise the calendar would flash at its
        // old opacity before the first step of the fade.
        effect->setOpacity(0);
        fade->setStartValue(0.0);
        calendar_->show();
    } else {
        connect(fade, &QPropertyAnimation::finished, calendar_, [this] {
            // The calendar may have been opened again within the 500 ms of this fade; hiding it
            // then would take away a calendar that should be visible.
            if (!calendarShown_) {
                calendar_->hide();
            }
        });
    }
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
