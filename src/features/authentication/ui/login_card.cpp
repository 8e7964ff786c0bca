/*
 * Builds the sign-in form and runs one submission at a time through it. The button, or Return in
 * the password input, leads to the length check, then to the waiting state, then to the callback.
 * The card stays waiting until its owner reports back: a failure unlocks it for another try, while
 * a success leaves it locked and animates it away. Both animations move the card from the position
 * it has when they start, so it must be placed first.
 */
#include "features/authentication/ui/login_card.h"

#include "components/custom_block/fade_veil.h"
#include "components/input/password_input.h"
#include "utils/assets.h"
#include "utils/translations.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

LoginCard::LoginCard(QWidget* parent)
    : QWidget(parent),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)),
      passwordError_(new QLabel(QStringLiteral("Password is too short!"), this)),
      submissionError_(new QLabel(this)),
      button_(new QPushButton(i18n::tr("Log in"), this))
{
    setObjectName(QStringLiteral("loginCard"));
    // A plain QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedWidth(380);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("loginLogo"));
    // Stored at the size it is shown: decoding the 256-pixel picture and scaling it down took a
    // millisecond of every start.
    logo->setPixmap(QPixmap(Assets::logoPng()));
    logo->setAlignment(Qt::AlignCenter);

    user_->setObjectName(QStringLiteral("loginUser"));
    user_->setPlaceholderText(i18n::tr("Login"));
    password_->setObjectName(QStringLiteral("loginPassword"));
    password_->setPlaceholderText(i18n::tr("Password"));
    password_->setEchoMode(QLineEdit::Password);
    auto* eye = password_->addAction(PasswordInput::eyeIcon(false), QLineEdit::TrailingPosition);
    eye->setObjectName(QStringLiteral("loginPasswordToggle"));
    connect(eye, &QAction::triggered, this, [this, eye] {
        // Read before the mode changes, so it means "shown after this press": from Password it is
        // true, giving Normal and the matching icon.
        const bool shown = password_->echoMode() == QLineEdit::Password;
        password_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        eye->setIcon(PasswordInput::eyeIcon(shown));
    });
    passwordError_->setObjectName(QStringLiteral("fieldError"));
    passwordError_->hide();
    submissionError_->setObjectName(QStringLiteral("loginError"));
    submissionError_->setWordWrap(true);
    submissionError_->setAlignment(Qt::AlignCenter);
    submissionError_->hide();
    button_->setObjectName(QStringLiteral("loginSubmit"));
    button_->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 28, 32, 28);
    layout->setSpacing(10);
    layout->addWidget(logo);
    layout->addSpacing(8);
    layout->addWidget(user_);
    layout->addWidget(password_);
    layout->addWidget(passwordError_);
    layout->addWidget(submissionError_);
    layout->addSpacing(6);
    layout->addWidget(button_);

    connect(button_, &QPushButton::clicked, this, &LoginCard::submit);
    connect(user_, &QLineEdit::returnPressed, this, [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, &LoginCard::submit);
    // textEdited fires for the user's typing only. The first edit hides the hint, and the length
    // is checked again on the next submission.
    connect(password_, &QLineEdit::textEdited, passwordError_, &QLabel::hide);
}

void LoginCard::setOnSubmit(std::function<void(const QString&, const QString&)> onSubmit)
{
    onSubmit_ = std::move(onSubmit);
}

void LoginCard::submit()
{
    // The inputs are only read-only while waiting, so Return still arrives here although the
    // button is disabled.
    if (waiting_) {
        return;
    }
    submissionError_->hide();
    // Counts the text as typed, spaces included: "ab" stops here, "abc" goes on. The user name is
    // not checked.
    if (password_->text().size() < 3) {
        passwordError_->show();
        return;
    }
    // Locked before the callback runs, so an owner that answers from inside it with a failure
    // leaves the card unlocked.
    setWaiting(true);
    if (onSubmit_) {
        onSubmit_(user_->text(), password_->text());
    }
}

void LoginCard::setWaiting(bool waiting)
{
    waiting_ = waiting;
    button_->setEnabled(!waiting);
    button_->setText(waiting ? QStringLiteral("…") : i18n::tr("Log in"));
    user_->setReadOnly(waiting);
    password_->setReadOnly(waiting);
}

void LoginCard::submissionFailed(const QString& message)
{
    setWaiting(false);
    submissionError_->setText(message);
    // No message: the request ended without an answer, and the notice (if any) said why.
    submissionError_->setVisible(!message.isEmpty());
}

void LoginCard::submissionSucceeded(std::function<void()> closed)
{
    if (QWidget* page = parentWidget()) {
        FadeVeil::fadeOut(this, page, 500);
    }
    auto* lift = new QPropertyAnimation(this, "pos", this);
    lift->setDuration(500);
    lift->setStartValue(pos());
    lift->setEndValue(pos() - QPoint(0, 40));
    lift->setEasingCurve(QEasingCurve::InCubic);
    // The animation is a child of the card: if the card is destroyed before the 500 ms are over,
    // closed never runs.
    connect(lift, &QPropertyAnimation::finished, this, [closed = std::move(closed)] {
        if (closed) {
            closed();
        }
    });
    lift->start(QAbstractAnimation::DeleteWhenStopped);
}

void LoginCard::playEntrance(int milliseconds)
{
    // The card fades in over the page it stands on while it slides up.
    if (QWidget* page = parentWidget()) {
        // The fade takes a third of the slide: 750 of the default 2250 ms.
        FadeVeil::fadeIn(this, page, milliseconds / 3);
    }
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(milliseconds);
    // A card placed at y = 200 starts at 260 and ends at 200.
    slide->setStartValue(pos() + QPoint(0, 60));
    slide->setEndValue(pos());
    slide->setEasingCurve(QEasingCurve::OutExpo);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}
