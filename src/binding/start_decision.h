#pragma once

#include "features/setup/installation_controller.h"

#include <QString>

#include <optional>

// The kinds of the session state, as far as the first screen cares.
enum class SessionKind { Initial, Loading, Authenticated, UnAuthenticated };

enum class StartScreen { Splash, Setup, Login, Home, Empty };

// Which screen comes first, from what is known so far. Rebuilt whenever one of the inputs
// changes. `configured` is whether the installation names a company domain and a business type.
StartScreen decideStartScreen(InstallationController::State installation, bool configured,
                              SessionKind session, const std::optional<QString>& appType);
