#include "binding/program.h"

#include "binding/init_app.h"
#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "components/theme/theme.h"
#include "constants/installation_settings.h"
#include "platform/heap_tuning.h"
#include "repository/app_pref_storage_service.h"
#include "repository/box_store.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>

#include <memory>
#include <optional>

int runProgram(int argc, char* argv[], const std::function<void(QApplication&)>& started)
{
    keepFreedMemoryForLargeAnswers();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zentrova"));
    QApplication::setApplicationName(QStringLiteral("Dashboard"));
    QApplication::setApplicationVersion(QStringLiteral(ZENTROVA_VERSION));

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

    auto preferences = AppPrefStorageService::createDefault();
    AppPrefStorageService* preferencesRef = preferences.get();
    const BoxStore store;
    std::unique_ptr<MainApp> app;

    // The window appears once the local state is read; the stored session token is read meanwhile
    // (a round trip to the secret store), and the session waits for it, not the window.
    initApp(store, *preferencesRef, [&app, &preferences] {
        InitialBinding::registerPreferences(std::move(preferences));
        app = std::make_unique<MainApp>();
        app->show();
        app->checkForUpdates();
    });

    const int code = QApplication::exec();
    app.reset();
    services().clear();
    return code;
}
