#include "binding/program.h"

#include "binding/init_app.h"
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "components/theme/theme.h"
#include "constants/installation_settings.h"
#include "features/authentication/ui/login_card.h"
#include "platform/heap_tuning.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"

#include <QApplication>
#include <QDebug>
#include <QImageReader>
#include <QMessageBox>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <optional>

int runProgram(int argc, char* argv[], const std::function<void(QApplication&)>& started)
{
    keepFreedMemoryForLargeAnswers();
    QApplication application(argc, argv);
    // The first picture read (the sign-in logo) looks the picture format plugins up on disk: a
    // thread of the pool does it meanwhile.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    QApplication::setOrganizationName(QStringLiteral("Zentrova"));
    QApplication::setApplicationName(QStringLiteral("Dashboard"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTROVA_VERSION));

    // The local state first, and with it the read of the stored session token: the secret store
    // answers while the theme, the settings and the window are prepared.
    auto preferences = AppPrefStorageService::createDefault();
    const BoxStore store;
    initApp(store, *preferences, {});

    Theme::apply(application);
    if (started) {
        started(application);
    }
    setInstallationSettings(InstallationSettings::load());
    // The token and the company's data never travel in the clear: refuse before anything is sent.
    if (const std::optional<QString> refusal = installationSettings().plainHttpRefusal()) {
        qCritical().noquote() << *refusal;
        QMessageBox::critical(nullptr, QStringLiteral("Zentrova Dashboard"), *refusal);
        return 1;
    }

    // The window does not wait for the secret store's answer; the session does.
    InitialBinding::registerPreferences(std::move(preferences));
    auto app = std::make_unique<MainApp>();
    app->show();
    // Work in the background waits until the start screen's entrance has played: loading the
    // connection's backend (a plugin and a D-Bus connection) and the TLS backend of the update
    // check stalls the event loop for tens of milliseconds, a visible jolt in the animation.
    QTimer::singleShot(LoginCard::loginTime, app.get(), [&app] {
        InitialBinding::watchConnection();
        app->checkForUpdates();
    });

    const int code = QApplication::exec();
    app.reset();
    services().clear();
    return code;
}
