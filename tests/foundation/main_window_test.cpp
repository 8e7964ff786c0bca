#include "binding/initial_binding.h"
#include "binding/main_app.h"
#include "utils/service_locator.h"
#include "constants/installation_settings.h"
#include "features/splash/ui/splash_screen.h"
#include "repository/app_pref_storage_service.h"
#include "screen/main_window.h"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
class NoSecrets : public SecretStore {
public:
    void read(const QString&, ReadDone done) override { done(ReadResult{true, std::nullopt, {}}); }
    void write(const QString&, const QString&, WriteDone done) override { done(true, {}); }
    void remove(const QString&, WriteDone done) override { done(true, {}); }
};
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void windowOpensFramelessCentredAtItsFirstSize()
    {
        QTemporaryDir dir;
        InstallationSettings settings;
        settings.domain = QStringLiteral("demo-cafe");
        settings.appType = QStringLiteral("cafe");
        setInstallationSettings(settings);
        InitialBinding::registerPreferences(std::make_unique<AppPrefStorageService>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat),
            std::make_unique<NoSecrets>()));

        MainApp app;
        app.show();
        MainWindow* window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(1024, 768));
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(window->frameGeometry().center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(window->frameGeometry().center().y() - available.center().y()) <= 1);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zentrova dashboard"));
        services().clear();
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
