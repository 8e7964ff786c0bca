/*
 * Weighs the inputs in a fixed order: installation, company set-up, session, then business type.
 * The first one that settles the matter returns, so a later input counts only once the earlier
 * ones have let it through.
 */
#include "binding/start_decision.h"

StartScreen decideStartScreen(InstallationController::State installation, bool configured,
                              SessionKind session, const std::optional<QString>& appType)
{
    if (installation == InstallationController::State::Loading) {
        return StartScreen::Splash;
    }
    // Without a company nothing can be signed in to: ask for it first.
    if (!configured) {
        return StartScreen::Setup;
    }
    switch (session) {
    case SessionKind::UnAuthenticated:
        return StartScreen::Login;
    case SessionKind::Initial:
    case SessionKind::Loading:
        return StartScreen::Splash;
    case SessionKind::Authenticated:
        break;
    }
    // An appType without a value equals none of these names, so a signed-in session whose type is
    // not known yet falls through to Splash.
    if (appType == QLatin1String("cafe") || appType == QLatin1String("store")
        || appType == QLatin1String("stamotology")) {
        return StartScreen::Home;
    }
    if (appType == QLatin1String("pharmacy")) {
        return StartScreen::Empty;
    }
    return StartScreen::Splash;
}
