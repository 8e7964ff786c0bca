// Updates against the demo cloud: the manifest's version compared by number, the change lines of
// the interface language in the offer, and installers downloaded to files of their own, checked
// and refused (and deleted) when tampered with or signed by someone else.
#include "components/theme/theme.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "features/update/ui/floating_notice.h"
#include "features/update/ui/update_offer.h"
#include "features/update/update_service.h"
#include "platform/file_version.h"
#include "utils/translations.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Folder with the installers made by the demo cloud's build. The build passes it in as a macro,
// which has to expand to a string literal.
const QString publication = QStringLiteral(DEMO_PUBLICATION_DIR);

// A file that cannot be opened reads as empty. Two missing files would thus compare as equal, so
// tests that compare contents first make sure that the published file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void saveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZENTROVA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
}

}  // namespace

// Each test puts a manifest or an installer into the running cloud's folder, then lets the service
// fetch it over the network. The helpers turn the service's callbacks into plain return values by
// spinning the event loop until an answer or a time limit. Published files stay in the cloud
// between tests, so a test has to publish or remove what it depends on.
class UpdateE2eTest : public QObject {
    Q_OBJECT
private:
    DemoCloudProcess cloud;
    InstallationSettings settings;
    QTemporaryDir downloads;
    std::unique_ptr<UpdateService> service;
    // Counts how often the service asked for the program to end. The test replaces the real ending
    // with this counter, as that would stop the test run itself.
    int programEnds = 0;

    QString updatesFolder() const { return cloud.dataPath() + QStringLiteral("/updates"); }

    // Overwrites the manifest as a whole. The file is closed when the helper returns, so the body
    // is complete on disk before a check asks for it. A failed QVERIFY leaves only this helper,
    // but still counts as a failure of the running test.
    void publishManifest(const QByteArray& body)
    {
        QFile file(updatesFolder() + QStringLiteral("/manifest.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(body);
    }

    void publishInstaller(const QString& builtName)
    {
        const QString target = updatesFolder() + QStringLiteral("/installer.exe");
        // QFile::copy refuses to overwrite, so the previous installer has to go first. With an
        // empty name the work ends here, which leaves the cloud without an installer.
        QFile::remove(target);
        if (!builtName.isEmpty()) {
            QVERIFY2(QFile::copy(publication + QLatin1Char('/') + builtName, target), qPrintable(builtName));
        }
    }

    // Gives true only when an update is offered. False stands both for no offer and for no answer
    // within 20 seconds; the warning in the log tells the two apart.
    bool check()
    {
        std::optional<bool> answer;
        service->checkForUpdate(this, [&](bool offer) { answer = offer; });
        if (!QTest::qWaitFor([&] { return answer.has_value(); }, 20000)) {
            qWarning("the check did not answer");
            return false;
        }
        return *answer;
    }

    // The downloaded file, or the error.
    std::pair<QString, QString> download()
    {
        // Exactly one of the two is filled by the callbacks below. The wait ends on the flag and
        // not on the strings, so an empty path or message would still count as an answer.
        QString file, error;
        bool done = false;
        service->downloadUpdate(
            this, [&](const QString& saved) { file = saved, done = true; },
            [&](const QString& failure) { error = failure, done = true; });
        if (!QTest::qWaitFor([&] { return done; }, 30000)) {
            error = QStringLiteral("the download did not end");
        }
        return {file, error};
    }

    // Returns the failure text, or an empty string when the service asked for the program to end
    // instead. Both outcomes stop the wait, since a successful start of an installer would give no
    // failure to wait for.
    QString install(const QString& file)
    {
        QString error;
        bool done = false;
        service->installUpdate(file, this, [&](const QString& failure) { error = failure, done = true; });
        if (!QTest::qWaitFor([&] { return done || programEnds > 0; }, 60000)) {
            error = QStringLiteral("the installation did not end");
        }
        return error;
    }

    QStringList downloadedFiles() const { return QDir(downloads.path()).entryList(QDir::Files); }

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        // The settings file is read only after the cloud has started, as its path is asked from
        // the running process object.
        QVERIFY2(cloud.start(), qPrintable(cloud.error()));
        settings = InstallationSettings::fromFile(cloud.settingsPath());
        QVERIFY(!settings.updateManifest.isEmpty());
        QCOMPARE(settings.publisher, QStringLiteral("Zentrova"));
    }

    // Runs before each test and each data row. The service is new every time, so no version or
    // change lines remain from an earlier check.
    void init()
    {
        UpdateSources sources = UpdateSources::from(settings);
        // Sends downloads to the temporary folder, where the tests can list them and cleanup can
        // remove them.
        sources.downloadFolder = downloads.path();
        service = std::make_unique<UpdateService>(sources);
        programEnds = 0;
        service->setEndProgram([this] { ++programEnds; });
    }

    void cleanup()
    {
        // The service goes first, so the files are removed only once the object that made them is
        // gone.
        service.reset();
        for (const QString& name : downloadedFiles()) {
            QFile::remove(QDir(downloads.path()).filePath(name));
        }
    }

    // Being newer is the only ground for an offer. A manifest that cannot be read as an object
    // with a textual version counts as no update, not as an error.
    void manifestVersionsComparedByNumber_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("offered");
        // The two rows built from it follow the program's version by themselves. The fixed ones
        // hold only while that version lies above 0.0.9 and below 0.2.0, so they need new numbers
        // once the program passes that.
        const QByteArray running = programVersion().toUtf8();
        QTest::newRow("the running version") << QByteArray(R"({"version":")" + running + R"("})") << false;
        // Missing parts count as zero: a version 1.2 and a manifest with 1.2.0 are the same.
        QTest::newRow("the same with a zero more") << QByteArray(R"({"version":")" + running + R"(.0"})") << false;
        QTest::newRow("older") << QByteArray(R"({"version":"0.0.9","changes":{"en":["old"]}})") << false;
        QTest::newRow("newer") << QByteArray(R"({"version":"0.2.0","changes":{"en":["new"]}})") << true;
        // Compared part by part, 10 is more than 2, so 0.10 comes after 0.2.0, while plain text
        // would sort it before.
        QTest::newRow("newer by a number text would put first") << QByteArray(R"({"version":"0.10"})") << true;
        QTest::newRow("not a version") << QByteArray(R"({"version":"latest"})") << false;
        QTest::newRow("a version that is not text") << QByteArray(R"({"version":2})") << false;
        QTest::newRow("no version") << QByteArray(R"({"changes":{}})") << false;
        QTest::newRow("an array") << QByteArray(R"(["9.9.9"])") << false;
        QTest::newRow("not JSON") << QByteArray("<html>9.9.9</html>") << false;
    }

    void manifestVersionsComparedByNumber()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, offered);
        publishManifest(manifest);
        QCOMPARE(check(), offered);
    }

    // The changes are optional in the manifest: without them the version is still offered and the
    // list is just empty.
    void newerVersionWithoutChangesIsOffered()
    {
        publishManifest(R"({"version":"7.0.1"})");
        QVERIFY(check());
        QCOMPARE(service->latestVersion(), std::optional<QString>(QStringLiteral("7.0.1")));
        QVERIFY(service->changes().isEmpty());
    }

    void unpublishedManifestOffersNothing()
    {
        // The removal must succeed, so a manifest has to be there already; in the usual order the
        // tests before this one have left theirs.
        QVERIFY(QFile::remove(updatesFolder() + QStringLiteral("/manifest.json")));
        QVERIFY(!check());
        QVERIFY(!service->latestVersion());
    }

    void offerShowsTheChangesOfTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("en") << "en" << QStringList{"Faster reports", "Scales fixed"};
        QTest::newRow("ru") << "ru" << QStringList{"Отчёты быстрее"};
        // There is no falling back to another language: the offer then comes without change lines.
        QTest::newRow("uz, not in the manifest") << "uz" << QStringList{};
    }

    void offerShowsTheChangesOfTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, lines);
        publishManifest(R"({"version":"0.3.0","changes":{"en":["Faster reports","Scales fixed"],)"
                        R"("ru":["Отчёты быстрее"]}})");
        // The language is global to the program, so it is kept here and put back at the end for
        // the tests that follow.
        const QString before = Languages::instance().current();
        Languages::instance().setCurrent(language);
        QWidget window;
        window.resize(1024, 768);
        window.show();
        startUpdateCheck(&window, service.get());
        UpdateOffer* offer = nullptr;
        // The check runs in the background and opens the offer by itself, so the window's children
        // are searched again and again until it appears or 20 seconds are over.
        QTRY_VERIFY_WITH_TIMEOUT((offer = window.findChild<UpdateOffer*>()) != nullptr, 20000);
        QCOMPARE(offer->findChild<QLabel*>(QStringLiteral("updateTitle"))->text(),
                 i18n::tr("Update Available") + QStringLiteral(" 0.3.0"));
        QStringList shown;
        for (const QLabel* line : offer->findChildren<QLabel*>(QStringLiteral("updateChange"))) {
            shown << line->text();
        }
        QCOMPARE(shown, lines);
        // With nothing to list, even the container must be absent, so no empty block shows in the
        // offer.
        QCOMPARE(offer->findChild<QWidget*>(QStringLiteral("updateChanges")) != nullptr, !lines.isEmpty());
        if (language == QLatin1String("en")) {
            QTest::qWait(300);
            saveScreenshot(&window, QStringLiteral("update_offer"));
        }
        Languages::instance().setCurrent(before);
    }

    void signedInstallerIsVerifiedOthersRefusedAndDeleted_data()
    {
        QTest::addColumn<QString>("published");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("reason");
        // This installer passes the signature check and fails only at the start, which works on
        // Windows only. It is therefore kept, whereas the refused ones are deleted.
        QTest::newRow("signed by the publisher") << "ZentrovaDashboardSetup.exe" << true << "Windows only";
        QTest::newRow("tampered with after signing") << "tampered.exe" << false << "not valid";
        QTest::newRow("signed by another publisher") << "other-publisher.exe" << false << "Someone Else";
    }

    void signedInstallerIsVerifiedOthersRefusedAndDeleted()
    {
        QFETCH(QString, published);
        QFETCH(bool, kept);
        QFETCH(QString, reason);
        // Skips just this data row, so a build without signing tools still runs the other tests.
        if (!QFile::exists(publication + QLatin1Char('/') + published)) {
            QSKIP("the demo cloud's build made no signed installers (mingw-w64 or osslsigncode missing)");
        }
        publishInstaller(published);
        // The download succeeds for the tampered and foreign files as well, since the signature is
        // looked at only by the install step.
        const auto [file, error] = download();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Proves that the file arrived byte for byte, so a refusal below comes from the published
        // file and not from a damaged transfer.
        QCOMPARE(readAll(file), readAll(publication + QLatin1Char('/') + published));
        const QString failure = install(file);
        QCOMPARE(programEnds, 0);  // nothing is started here
        QVERIFY2(failure.startsWith(QStringLiteral("Failed to install update: ")), qPrintable(failure));
        // The reason tells the cases apart: all three fail with the same prefix, and a foreign
        // signature must name its signer.
        QVERIFY2(failure.contains(reason), qPrintable(failure));
        QCOMPARE(QFile::exists(file), kept);
    }

    void eachDownloadGoesToAFileOfItsOwn()
    {
        if (!QFile::exists(publication + QStringLiteral("/ZentrovaDashboardSetup.exe"))) {
            QSKIP("the demo cloud's build made no signed installers");
        }
        publishInstaller(QStringLiteral("ZentrovaDashboardSetup.exe"));
        // Something already lying where a fixed name would put the installer stays as it was.
        const QString older = QDir(downloads.path()).filePath(QStringLiteral("update.exe"));
        // Stands for a leftover of an earlier update. It must be neither overwritten nor handed
        // out as the new download.
        QFile planted(older);
        QVERIFY(planted.open(QIODevice::WriteOnly));
        planted.write("older");
        planted.close();
        // Two downloads in a row without any cleaning between them, so a name used twice would
        // show as equal paths.
        const QString first = download().first;
        const QString second = download().first;
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first != second && first != older && second != older);
        QCOMPARE(readAll(older), QByteArray("older"));
    }

    // The folder must be empty afterwards: a file opened for the download may not stay behind when
    // the server has nothing to send.
    void missingInstallerIsAFailedDownloadLeavingNoFile()
    {
        publishInstaller({});
        const auto [file, error] = download();
        QVERIFY(file.isEmpty());
        QCOMPARE(error, UpdateService::downloadFailed);
        QVERIFY2(downloadedFiles().isEmpty(), qPrintable(downloadedFiles().join(", ")));
    }

    // Follows the failure through the interface: the click closes the offer, a floating notice
    // gives the reason, and the program is not asked to end.
    void offerReportsAFailedDownloadAndTheProgramGoesOn()
    {
        publishManifest(R"({"version":"0.3.0"})");
        publishInstaller({});
        QWidget window;
        window.resize(1024, 768);
        window.show();
        startUpdateCheck(&window, service.get());
        UpdateOffer* offer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((offer = window.findChild<UpdateOffer*>()) != nullptr, 20000);
        offer->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
        FloatingNotice* notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = FloatingNotice::current(&window)) != nullptr, 20000);
        QCOMPARE(notice->text(), i18n::tr("Failed to update") + QStringLiteral(": Failed to download update"));
        QVERIFY(!window.findChild<UpdateOffer*>());
        QCOMPARE(programEnds, 0);
    }

    // The same path with a download that succeeds and an installer that is refused. The notice
    // must then carry the install error, and the file must be gone.
    void offerReportsARefusedInstaller()
    {
        if (!QFile::exists(publication + QStringLiteral("/tampered.exe"))) {
            QSKIP("the demo cloud's build made no signed installers");
        }
        publishManifest(R"({"version":"0.3.0"})");
        publishInstaller(QStringLiteral("tampered.exe"));
        QWidget window;
        window.resize(1024, 768);
        window.show();
        startUpdateCheck(&window, service.get());
        UpdateOffer* offer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((offer = window.findChild<UpdateOffer*>()) != nullptr, 20000);
        offer->findChild<QPushButton*>(QStringLiteral("updateButton"))->click();
        FloatingNotice* notice = nullptr;
        // Allows 60 seconds instead of 20, because both the download and the signature check have
        // to finish before the notice appears.
        QTRY_VERIFY_WITH_TIMEOUT((notice = FloatingNotice::current(&window)) != nullptr, 60000);
        QVERIFY2(notice->text().startsWith(QStringLiteral("Failed to install update: ")), qPrintable(notice->text()));
        QVERIFY2(downloadedFiles().isEmpty(), qPrintable(downloadedFiles().join(", ")));
        saveScreenshot(&window, QStringLiteral("update_refused"));
    }

    // The update host is not the company's: nothing of the session goes there.
    void updateHostHearsNothingOfTheSession()
    {
        // A bare local server takes the place of the cloud here, as the test needs to see the raw
        // bytes of the request. Listening without a port number lets the system choose a free one,
        // which goes into the address below.
        QTcpServer host;
        QVERIFY(host.listen(QHostAddress::LocalHost));
        QByteArray request;
        connect(&host, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* socket = host.nextPendingConnection();
            // The socket is captured by value, because the outer handler's local pointer is gone
            // by the time data arrives.
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                request += socket->readAll();
                // A request may come in several pieces. They are collected until the blank line
                // that ends the headers, and only then is the answer sent.
                if (request.contains("\r\n\r\n")) {
                    // The announced length must match the body: {"version":"9.0.0"} is 19 bytes.
                    // Whoever changes the version's length has to change the number too.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 19\r\n"
                                  "Connection: close\r\n\r\n{\"version\":\"9.0.0\"}");
                    // Closes only after the pending bytes are written, so the answer is not cut
                    // off.
                    socket->disconnectFromHost();
                }
            });
        });
        UpdateSources sources = UpdateSources::from(settings);
        sources.manifest = QStringLiteral("http://127.0.0.1:%1/zentrova/manifest.json").arg(host.serverPort());
        // Replaces the service made by init, which would ask the demo cloud. Only a check follows,
        // so the counter for ending the program is not set again.
        service = std::make_unique<UpdateService>(sources);
        QVERIFY(check());
        const QByteArray firstLine = request.left(request.indexOf("\r\n"));
        QCOMPARE(firstLine, QByteArray("GET /zentrova/manifest.json HTTP/1.1"));
        // Header names may come in any case, so the request is lowered before the search. The
        // complete text is searched, so a credential in the address would be noticed only under
        // these words.
        QVERIFY2(!request.toLower().contains("authorization"), request.constData());
        QVERIFY2(!request.toLower().contains("cookie"), request.constData());
    }
};

QTEST_MAIN(UpdateE2eTest)
#include "update_e2e_test.moc"
