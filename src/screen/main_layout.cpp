/*
 * Assembles a page's frame and keeps the parts that float over it in place. The app bar and the
 * scrolling content sit in a layout; the floating button, backdrop and drawer do not, so
 * placeOverlays() positions them on each resize and before the drawer opens. Requests from the app
 * bar, the drawer and the backdrop all end in openDrawer() or closeDrawer(), which show and hide
 * drawer and backdrop together. The first showing also starts the HomeController, if this frame
 * brought it.
 */
#include "screen/main_layout.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "features/setup/installation_controller.h"
#include "features/home/home_controller.h"
#include "screen/custom_appbar.h"
#include "screen/custom_drawer.h"
#include "ports/navigator.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dark layer behind the open drawer; a click on it closes the drawer.
class Backdrop : public QWidget {
public:
    explicit Backdrop(std::function<void()> onClick, QWidget* parent) : QWidget(parent), onClick_(std::move(onClick))
    {
        setObjectName(QStringLiteral("drawerBackdrop"));
        // A plain QWidget subclass paints a background from the style sheet only with this
        // attribute set.
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        onClick_();
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

MainLayout::MainLayout(QWidget* content, QWidget* floatingButton, QWidget* parent)
    : QWidget(parent), navigator_(services().find<Navigator>()), floatingButton_(floatingButton)
{
    setObjectName(QStringLiteral("mainLayout"));
    // The first frame of a page that brought the controller makes it ready; pages that share an
    // existing one leave it be.
    ownsHome_ = !services().isRegistered<HomeController>();
    // The test above has to come before this call: once a controller is registered, no frame would
    // count as the one that brought it.
    home_ = services().put(std::make_unique<HomeController>(), false, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* appBar = new CustomAppbar(home_, navigator_, this);
    layout->addWidget(appBar);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    if (floatingButton_) {
        floatingButton_->setParent(this);
        floatingButton_->raise();
    }

    // With nobody signed in, role and company stay empty, and the drawer is still built.
    const auto& user = globals().currentUser;
    const QString role = user && user->role ? user->role->name : QString();
    const QString company = user ? user->company.name : QString();
    QString businessType;
    if (auto* installation = services().find<InstallationController>()) {
        businessType = installation->appType().value_or(QString());
    }
    backdrop_ = new Backdrop([this] { closeDrawer(); }, this);
    // While the router builds a page, currentRoute() already names that page and not the one still
    // on top, so the drawer marks the right entry.
    drawer_ = new CustomDrawer(navigator_, businessType, role, company,
                               navigator_ ? navigator_->currentRoute() : QString(), this);
    backdrop_->hide();
    drawer_->hide();
    connect(appBar, &CustomAppbar::drawerRequested, this, &MainLayout::openDrawer);
    connect(drawer_, &CustomDrawer::closeRequested, this, &MainLayout::closeDrawer);

    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Back), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(key, this);
        // Limits the keys to the frame that holds the focus. Several frames can be alive in the
        // stack at once, and each has its own set of these shortcuts.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &MainLayout::backAction);
    }
}

bool MainLayout::isDrawerOpen() const
{
    return drawer_->isVisible();
}

void MainLayout::openDrawer()
{
    placeOverlays();
    backdrop_->show();
    // The order matters: the backdrop rises above the page and the floating button, then the
    // drawer above the backdrop.
    backdrop_->raise();
    drawer_->show();
    drawer_->raise();
    // Takes the focus away from any input on the page, so typing no longer reaches it behind the
    // drawer.
    drawer_->setFocus();
}

void MainLayout::closeDrawer()
{
    drawer_->hide();
    backdrop_->hide();
}

void MainLayout::backAction()
{
    if (isDrawerOpen()) {
        closeDrawer();
        return;
    }
    if (navigator_ && navigator_->canGoBack()) {
        navigator_->back();
    }
}

void MainLayout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// A page shown again after a step back must not start the controller twice, which readySent_
// prevents.
void MainLayout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // onReady: once the first frame of the page is on screen.
    if (!readySent_ && ownsHome_ && home_) {
        readySent_ = true;
        // The zero timer waits for the event loop. With home_ as its context the call is dropped
        // if the controller is deleted first.
        QTimer::singleShot(0, home_, [home = home_] {
            if (home) {
                home->onReady();
            }
        });
    }
}

void MainLayout::placeOverlays()
{
    backdrop_->setGeometry(rect());
    drawer_->setGeometry(0, 0, CustomDrawer::kWidth, height());
    if (floatingButton_) {
        // A fixed-size holder says its size by its minimum, whatever its hidden content hints.
        const QSize size = floatingButton_->sizeHint().expandedTo(floatingButton_->minimumSize());
        // Keeps 24 pixels free to the right and below: in a frame of 1024 by 768, a button of 56
        // by 56 lands at 944, 688.
        floatingButton_->setGeometry(width() - size.width() - 24, height() - size.height() - 24, size.width(), size.height());
    }
}
