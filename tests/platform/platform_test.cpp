/*
 * Gives the version, signature, installer, browser and plugin functions input they must turn down,
 * and checks the reason where one is reported. Each _data slot supplies the rows for the slot of
 * the same name, which Qt Test runs once per row. The test's own executable serves as a file that
 * exists but has neither a version resource nor a signature.
 */
#include "platform/browser.h"
#include "platform/code_signature.h"
#include "platform/file_version.h"
#include "platform/installer_launch.h"
#include "platform/program_module.h"
#include "features/reports/order_report/ui/earnings_chart_figures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// What the Linux build answers where a Windows workstation would find something: nothing is
// found, and nothing unchecked is started or opened.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void filesWithoutVersionResourceGiveNone_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/ШТРИХ-М/TestLP.exe");
        QTest::newRow("this program") << QCoreApplication::applicationFilePath();
    }
    void filesWithoutVersionResourceGiveNone()
    {
        QFETCH(QString, path);
        QVERIFY(!fileVersionInfo(path).has_value());
        QVERIFY(fileVersion(path).isEmpty());
    }

    void programVersionIsTheBuilds() { QCOMPARE(programVersion(), QStringLiteral(ZENTROVA_VERSION)); }

    void unsignedOrMissingFilesAreRefusedAndNotStarted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/update.exe")
                                 << QStringLiteral("the file does not exist");
        // An empty error leaves the wording open: the test then asks only that some reason is
        // given.
        QTest::newRow("unsigned program") << QCoreApplication::applicationFilePath() << QString();
        // An existing folder gets the same answer as a missing path, so existence alone is not
        // enough.
        QTest::newRow("folder") << QDir::tempPath() << QStringLiteral("the file does not exist");
    }
    void unsignedOrMissingFilesAreRefusedAndNotStarted()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        const SignatureCheck check = verifyAuthenticode(path);
        QVERIFY(!check.valid);
        QVERIFY(check.signer.isEmpty());
        QVERIFY(!check.error.isEmpty());
        if (!error.isEmpty()) {
            QCOMPARE(check.error, error);
        }
        // The installer start must fail at the signature check and pass its reason on unchanged,
        // which is why both errors are compared.
        const InstallerStart start = startInstaller(path, QStringLiteral("Zentrova"));
        QVERIFY(!start.started);
        QVERIFY(!start.verified);
        QCOMPARE(start.error, check.error);
    }

    void onlyWebAddressesAreOpened_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("mail") << QStringLiteral("mailto:someone@example.com");
        QTest::newRow("a program's protocol") << QStringLiteral("ms-settings:display");
        // The scheme is acceptable here and only the host is missing, so a check of the scheme
        // alone would let this row through.
        QTest::newRow("no host") << QStringLiteral("https://");
        QTest::newRow("relative") << QStringLiteral("support/chat");
        QTest::newRow("empty") << QString();
    }
    // The program's plugins are found by name beside the executable or in the build; one that
    // cannot load gives no object and says why, naming the file.
    void programModulesLoadByNameOrSayWhy()
    {
        QString error;
        QVERIFY2(ProgramModule::load<EarningsChartsMaker>(QStringLiteral("zentrova_charts"), &error), qPrintable(error));

        QVERIFY(!ProgramModule::load(QStringLiteral("zentrova_no_such_part"), &error));
        QVERIFY2(error.contains(QStringLiteral("zentrova_no_such_part")), qPrintable(error));

        // This file is found but cannot be loaded, a different failure from the unknown name
        // above. It is passed by its full path.
        QTemporaryDir folder;
        QFile notALibrary(folder.filePath(QStringLiteral("zentrova_broken.so")));
        QVERIFY(notALibrary.open(QIODevice::WriteOnly));
        notALibrary.write("not a shared library");
        // Closing flushes the bytes to disk before the loader opens the file.
        notALibrary.close();
        // Emptied so that the text checked next can come only from this call.
        error.clear();
        QVERIFY(!ProgramModule::load(notALibrary.fileName(), &error));
        QVERIFY2(error.contains(QStringLiteral("zentrova_broken")), qPrintable(error));
    }

    void onlyWebAddressesAreOpened()
    {
        QFETCH(QString, address);
        QVERIFY(!openInBrowser(QUrl(address)));
    }
};

QTEST_GUILESS_MAIN(PlatformTest)
#include "platform_test.moc"
