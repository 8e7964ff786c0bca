// About: the program's version, "support" refusing an address it cannot open with "Could not
// launch", and "close".
#include "components/theme/theme.h"
#include "features/about/support_link.h"
#include "features/about/ui/about_dialog.h"
#include "features/loading/loading_controller.h"
#include "platform/file_version.h"
#include "ports/notices.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Keeps the error messages in the order they arrive and ignores the rest. A question asked through
// confirm is never answered, so its callback does not run.
class RecordingNotices : public Notices {
public:
    void showSpinner() override {}
    void hideSpinner() override {}
    void showError(const QString& message) override { errors << message; }
    void confirm(const QString&, bool, std::function<void(std::optional<bool>)>) override {}
    QStringList errors;
};

}  // namespace

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        Languages::instance().setCurrent(QStringLiteral("ru"));
    }

    // Runs after each test, also after each data row, so that services created by one do not reach
    // the next.
    void cleanup() { services().clear(); }

    void showsTheProgramsVersion()
    {
        AboutDialog about(QStringLiteral("https://support.example"));
        QCOMPARE(about.versionLabel()->text(), i18n::tr("version") + QLatin1Char(' ') + programVersion());
        QVERIFY(!programVersion().isEmpty());
    }

    // Four kinds of address that must be refused: empty, a local file, a scheme of another
    // program, and a web scheme without a host.
    void supportLinkThatCannotOpenIsReported_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("no address set") << QString();
        QTest::newRow("not a web address") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("another protocol") << QStringLiteral("tg://resolve?domain=zentrova");
        QTest::newRow("no host") << QStringLiteral("https://");
    }

    void supportLinkThatCannotOpenIsReported()
    {
        QFETCH(QString, address);
        // The result is the error text itself, with the address appended unchanged. For the empty
        // address it is "Could not launch " with the space at its end.
        QCOMPARE(launchURL(address), std::optional<QString>(QStringLiteral("Could not launch ") + address));

        RecordingNotices notices;
        // Errors of the dialog are expected to come through the loading controller, so the
        // recorder is attached there before the button is clicked.
        loadingController()->attachNotices(&notices);
        AboutDialog about(address);
        about.supportButton()->click();
        // Comparing the whole list also proves that one click gives exactly one message.
        QCOMPARE(notices.errors, QStringList{QStringLiteral("Could not launch ") + address});
    }

    void closeClosesTheDialog()
    {
        QWidget window;
        window.resize(1024, 768);
        window.show();
        AboutDialog::open(&window);
        // The dialog is looked up as a child of the window it was opened on. The QPointer lets the
        // last check notice its deletion without touching a dead object.
        QPointer<AboutDialog> about = window.findChild<AboutDialog*>();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        // Pictures are saved only when the variable names a folder; the short wait before lets the
        // dialog finish drawing.
        const QString folder = qEnvironmentVariable("ZENTROVA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(300);
            window.grab().save(folder + QStringLiteral("/about.png"));
        }
        about->closeButton()->click();
        // Deletion may come only after control returns to the event loop, so it is waited for
        // instead of being checked at once.
        QTRY_VERIFY(!about);
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
