/*
 * Builds the bar across the top of the window and wires its buttons. Page changes go through the
 * navigator, the title and the end of the session through the home controller, and window actions
 * to whichever top-level window holds the bar. Either collaborator may be null: the bar still
 * appears, with an empty title or with navigation that does nothing. The title follows the
 * controller's changed signal through refresh().
 */
#include "screen/custom_appbar.h"

#include "constants/installation_settings.h"
#include "features/home/home_controller.h"
#include "ports/navigator.h"
#include "utils/route_table.h"
#include "utils/translations.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QUrl>

namespace {

// The parent owns the button, so callers never delete it. The icon is the bare name of a bundled
// SVG: "menu" becomes ":/assets/img/icons/menu.svg".
QToolButton* iconButton(const QString& icon, const QString& name, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/assets/img/icons/%1.svg").arg(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Keeps keyboard focus in the field being edited when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

CustomAppbar::CustomAppbar(HomeController* home, Navigator* navigator, QWidget* parent)
    : QWidget(parent), home_(home), navigator_(navigator), title_(new QLabel(this))
{
    setObjectName(QStringLiteral("appBar"));
    // Without this attribute a QWidget subclass does not paint the background a style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(4);

    auto* drawer = iconButton(QStringLiteral("menu"), QStringLiteral("appBarDrawer"), i18n::tr("directories"), this);
    auto* back = iconButton(QStringLiteral("back"), QStringLiteral("appBarBack"), i18n::tr("go back"), this);
    title_->setObjectName(QStringLiteral("appBarTitle"));
    auto* help = iconButton(QStringLiteral("help"), QStringLiteral("appBarHelp"), i18n::tr("support"), this);
    auto* signOut = iconButton(QStringLiteral("logout"), QStringLiteral("appBarSignOut"), i18n::tr("Log in"), this);
    auto* fullScreen = iconButton(QStringLiteral("fullscreen"), QStringLiteral("appBarFullScreen"), QString(), this);
    auto* close = iconButton(QStringLiteral("close"), QStringLiteral("appBarClose"), i18n::tr("close"), this);

    layout->addWidget(drawer);
    layout->addWidget(back);
    layout->addSpacing(8);
    // The only stretch in the row: the title takes the spare width and pushes the later buttons to
    // the right edge.
    layout->addWidget(title_, 1);
    layout->addWidget(help);
    layout->addWidget(signOut);
    layout->addWidget(fullScreen);
    layout->addWidget(close);

    connect(drawer, &QToolButton::clicked, this, &CustomAppbar::drawerRequested);
    connect(back, &QToolButton::clicked, this, &CustomAppbar::goBack);
    connect(help, &QToolButton::clicked, this, [] {
        // Read at each click, not when the bar is built. With no address set, the click does
        // nothing.
        const QString address = installationSettings().supportChat;
        if (!address.isEmpty()) {
            QDesktopServices::openUrl(QUrl(address));
        }
    });
    connect(signOut, &QToolButton::clicked, this, &CustomAppbar::signOut);
    connect(fullScreen, &QToolButton::clicked, this, &CustomAppbar::toggleFullScreen);
    connect(close, &QToolButton::clicked, this, [this] { window()->close(); });
    if (home_) {
        connect(home_, &HomeController::changed, this, &CustomAppbar::refresh);
    }
    // Shows the current title at once, as the signal only reports later changes.
    refresh();
}

void CustomAppbar::refresh()
{
    title_->setText(home_ ? home_->title() : QString());
}

void CustomAppbar::goBack()
{
    if (!navigator_) {
        return;
    }
    // Logged before the check, so a press on the first page leaves a trace too.
    qInfo().noquote() << "back from" << navigator_->currentRoute();
    if (navigator_->canGoBack()) {
        navigator_->back();
    }
}

void CustomAppbar::signOut()
{
    // The sign-in page replaces every page, whatever the session does next.
    Navigator* navigator = navigator_;
    if (home_) {
        // From here on only the local pointer is used, no member, so the rest does not depend on
        // what signing out does to this bar.
        home_->signOut();
    }
    // Skips the navigation when signing out has already led to the sign-in page, which would
    // otherwise be opened twice.
    if (navigator && navigator->currentRoute() != routes::login) {
        navigator->offAll(routes::login);
    }
}

void CustomAppbar::toggleFullScreen()
{
    QWidget* top = window();
    if (top->isFullScreen()) {
        // Also clears a maximized state, so a window maximized before going full screen returns at
        // its normal size.
        top->showNormal();
    } else {
        top->showFullScreen();
    }
}
