/*
 * Asks a yes-or-no question in a box over a widget and hands the answer to a callback. The
 * constructor is private, so callers go through ask, which creates the dialog, connects the
 * callback and shows it. Each button closes the dialog with its own value, and that value reaches
 * the callback as an optional.
 */
#include "components/loading/confirmation_dialog.h"

#include "components/button/main_button.h"
#include "components/theme/theme.h"
#include "utils/translations.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int preferredWidth = 440;
constexpr int windowMargin = 24;
} // namespace

ConfirmationDialog::ConfirmationDialog(QWidget* inside, const QString& title) : DialogFrame(inside, nullptr)
{
    box()->setProperty("dialogShape", QStringLiteral("confirmation"));
    auto* content = new QWidget(box());
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(16);

    // With an empty title the question stands alone and takes no gap for a heading.
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, content);
        heading->setObjectName(QStringLiteral("confirmationTitle"));
        heading->setProperty("textStyle", QStringLiteral("displayLarge"));
        heading->setWordWrap(true);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);
    }
    auto* question = new QLabel(i18n::tr("are you sure") + QStringLiteral("?"), content);
    question->setObjectName(QStringLiteral("confirmationText"));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    layout->addWidget(question);

    confirm_ = new MainButton(i18n::tr("confirm"), Theme::color(Theme::primary), content);
    cancel_ = new MainButton(i18n::tr("cancel"), Theme::color(Theme::error), content);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancel_);
    buttons->addWidget(confirm_);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    boxLayout()->addWidget(content);

    connect(confirm_, &QPushButton::clicked, this, [this] { closeWith(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { closeWith(false); });
}

// The callback is tied to context: if context is destroyed first, the connection goes with it and
// done is not called. done must hold a function, since it is called unchecked.
ConfirmationDialog* ConfirmationDialog::ask(QWidget* inside, const QString& title, bool dismissable, QObject* context,
                                            Done done)
{
    auto* dialog = new ConfirmationDialog(inside, title);
    dialog->setDismissable(dismissable);
    connect(dialog, &DialogFrame::closed, context, [done = std::move(done)](const QVariant& value) {
        // The cancel button's false is a valid value and stays apart from an invalid one, which
        // becomes no answer.
        done(value.isValid() ? std::optional<bool>(value.toBool()) : std::nullopt);
    });
    dialog->showOverlay();
    dialog->confirm_->setFocus(Qt::OtherFocusReason);
    return dialog;
}

QRect ConfirmationDialog::boxGeometry() const
{
    // An overlay 400 wide gives a box of 400 - 48 = 352; from 488 up the box stays at 440.
    const int width = qMin(preferredWidth, this->width() - 2 * windowMargin);
    // Wrapped labels make the height depend on the width. heightForWidth gives -1 where there is
    // no such dependence, and then the size hint is used.
    const int height =
        qMin(box()->heightForWidth(width) > 0 ? box()->heightForWidth(width) : box()->sizeHint().height(),
             this->height() - 2 * windowMargin);
    QRect area(0, 0, width, height);
    area.moveCenter(rect().center());
    return area;
}
