/*
 * Shows a confirmation box with cancel, decline and accept, and turns the button pressed into the
 * value the dialog closes with. ask() builds the dialog, subscribes to its closing before showing
 * it, and passes on just the closings that carry a value.
 */
#include "features/warehouse/invoice/ui/decision_dialog.h"

#include "components/button/main_button.h"
#include "components/button/secondary_button.h"
#include "components/theme/theme.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int preferredWidth = 480;
constexpr int windowMargin = 24;
} // namespace

DecisionDialog::DecisionDialog(QWidget* inside)
    : DialogFrame(inside, nullptr), accept_(new MainButton(i18n::tr("accept"), Theme::color(Theme::primary))),
      decline_(new MainButton(i18n::tr("decline"), Theme::color(Theme::error))),
      cancel_(new SecondaryButton(i18n::tr("cancel"), Theme::color(Theme::hint)))
{
    box()->setProperty("dialogShape", QStringLiteral("confirmation"));
    auto* content = new QWidget(box());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(16);

    auto* heading = new QLabel(i18n::tr("accept or decline invoice"), content);
    heading->setObjectName(QStringLiteral("confirmationTitle"));
    heading->setProperty("textStyle", QStringLiteral("displayLarge"));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancel_);
    buttons->addWidget(decline_);
    buttons->addWidget(accept_);
    layout->addLayout(buttons);
    boxLayout()->addWidget(content);

    connect(accept_, &QPushButton::clicked, this, [this] { closeWith(1); });
    connect(decline_, &QPushButton::clicked, this, [this] { closeWith(0); });
    // An empty QVariant marks "no decision". It has to differ from decline, whose 0 is a valid
    // value.
    connect(cancel_, &QPushButton::clicked, this, [this] { closeWith({}); });
}

DecisionDialog* DecisionDialog::ask(QWidget* inside, QObject* context, std::function<void(int accept)> decided)
{
    auto* dialog = new DecisionDialog(inside);
    dialog->setDismissable(true);
    connect(dialog, &DialogFrame::closed, context, [decided = std::move(decided)](const QVariant& value) {
        // Tests validity, not the number: testing toInt() would drop a decline, since 0 and an
        // empty value both read as 0.
        if (value.isValid()) {
            decided(value.toInt());
        }
    });
    dialog->showOverlay();
    return dialog;
}

QRect DecisionDialog::boxGeometry() const
{
    // Leaves a margin of 24 on both sides: a 1000 wide overlay gives 480, a 400 wide one gives
    // 352.
    const int width = qMin(preferredWidth, this->width() - 2 * windowMargin);
    // The heading wraps, so the height depends on the width chosen. heightForWidth() gives -1 when
    // the layout has no such dependence, and the size hint is used then.
    const int hinted = box()->heightForWidth(width);
    const int height = qMin(hinted > 0 ? hinted : box()->sizeHint().height(), this->height() - 2 * windowMargin);
    QRect area(0, 0, width, height);
    area.moveCenter(rect().center());
    return area;
}
