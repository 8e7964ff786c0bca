/*
 * Adds an eye button to a one-line field. Whether the text is shown is not stored apart: it is
 * read from the line edit's echo mode, and showText sets that mode and the icon together so the
 * two agree.
 */
#include "components/input/password_input.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QSize eyeSize(20, 20);
}

PasswordInput::PasswordInput(const QString& hint, const QString& fieldName, bool isRequired, QWidget* parent)
    : LineInput(hint, fieldName, true, isRequired, parent), toggle_(new QToolButton(this))
{
    toggle_->setObjectName(QStringLiteral("passwordToggle"));
    toggle_->setCursor(Qt::PointingHandCursor);
    toggle_->setIconSize(eyeSize);
    // A click on the eye leaves the focus in the line edit, so typing can go on.
    toggle_->setFocusPolicy(Qt::NoFocus);
    row()->addWidget(toggle_, 0, Qt::AlignVCenter);
    connect(toggle_, &QToolButton::clicked, this, [this] { showText(!isTextShown()); });
    // Gives the button its first icon as well as hiding the text.
    showText(false);
}

bool PasswordInput::isTextShown() const
{
    return lineEdit()->echoMode() == QLineEdit::Normal;
}

void PasswordInput::showText(bool shown)
{
    lineEdit()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    toggle_->setIcon(eyeIcon(shown));
}

QIcon PasswordInput::eyeIcon(bool textShown)
{
    return textShown ? TintedIcon::icon(QStringLiteral("eye-off"), Theme::color(Theme::error), eyeSize)
                     : TintedIcon::icon(QStringLiteral("eye"), Theme::color(Theme::primary), eyeSize);
}
