/*
 * Listens for Ctrl+K on the window and opens the palette with the pages for the current role and
 * business type. open() reads both anew each time, so a change of user shows at the next opening.
 * The route picked goes to the navigator, while the recent list is filled separately through
 * pageOpened().
 */
#include "features/quick_open/ui/quick_open_shortcut.h"

#include "components/custom_block/dialog_frame.h"
#include "config/globals.h"
#include "features/quick_open/ui/quick_open_palette.h"
#include "features/setup/installation_controller.h"
#include "ports/navigator.h"
#include "utils/service_locator.h"

#include <QShortcut>
#include <QWidget>

QuickOpenShortcut::QuickOpenShortcut(QWidget* window, Navigator* navigator, std::function<bool()> signedIn,
                                     QObject* parent)
    : QObject(parent), window_(window), navigator_(navigator), signedIn_(std::move(signedIn))
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), window);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &QuickOpenShortcut::open);
}

void QuickOpenShortcut::open()
{
    // Without a signedIn_ callback the sign-in test is passed over.
    if (!window_ || !navigator_ || (signedIn_ && !signedIn_()) || DialogFrame::topmost(window_)) {
        return;
    }
    // The drawer's own sources: the signed-in user's role and the installation's business type.
    const auto& user = globals().currentUser;
    // Without a user or a role the name stays empty, and the filter is still built with it.
    const QString role = user && user->role ? user->role->name : QString();
    QString businessType;
    if (auto* installation = services().find<InstallationController>()) {
        businessType = installation->appType().value_or(QString());
    }
    QuickOpenPalette::show(window_, QuickOpenFilter(businessType, role), recent_.routes(), this,
                           [navigator = navigator_](const QString& route) { navigator->offAll(route); });
}
