// Runs against the real Secret Service of the test command's private session.
#include "repository/app_pref_storage_service.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

namespace {

// Stands in for one program start: two calls with the same path share nothing but the ini file and
// the secret store, so whatever the second service knows was really stored. The secret service's
// name is the same for every test here, and entries stay apart by their key, which holds the path.
std::unique_ptr<AppPrefStorageService> preferencesAt(const QString& path)
{
    return std::make_unique<AppPrefStorageService>(std::make_unique<QSettings>(path, QSettings::IniFormat),
                                                   createSecretStore(QStringLiteral("Zentrova Dashboard tests")));
}

// Works whether load() calls back before it returns or later from the event loop, as the flag is
// tested before any waiting starts.
void loadAndWait(AppPrefStorageService& preferences)
{
    bool loaded = false;
    preferences.load([&] { loaded = true; });
    QTRY_VERIFY_WITH_TIMEOUT(loaded, 20000);
}

// Turns a call that answers through a callback into a plain result. The action gets the callback
// to pass on, and the event loop runs until it is called or 20 seconds are over. A refusal and a
// missing answer both give false; `finished` tells them apart, so only the missing one prints the
// warning.
bool waitFor(const std::function<void(std::function<void(bool)>)>& action)
{
    bool finished = false;
    bool ok = false;
    action([&](bool result) {
        ok = result;
        finished = true;
    });
    if (!QTest::qWaitFor([&] { return finished; }, 20000)) {
        qWarning("the secret store did not answer");
        return false;
    }
    return ok;
}

// The raw bytes on disk, past any QSettings cache; empty when the file cannot be opened.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each preference file lives in a temporary directory of its own. The secret store outlives those
// directories, so a test that stores a token also removes it at its end.
class PreferencesTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsWhenNothingIsStored()
    {
        QTemporaryDir dir;
        auto preferences = preferencesAt(dir.filePath(QStringLiteral("prefs.ini")));
        loadAndWait(*preferences);
        QCOMPARE(preferences->lang(), QStringLiteral("ru"));
        QCOMPARE(preferences->singleTitle(), true);
        QVERIFY(!preferences->token());
        QVERIFY(!preferences->userId());
        QVERIFY(!preferences->domain());
        QVERIFY(!preferences->appType());
        QVERIFY(!preferences->appRole());
    }

    void sessionIsStoredProtectedAndSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        const QString token = QStringLiteral("tok-7f3a9c1e-secret");
        {
            // The inner block matters: leaving it destroys the service and its QSettings, which
            // writes pending changes to the file before the text is read below.
            auto preferences = preferencesAt(path);
            loadAndWait(*preferences);
            QVERIFY(waitFor([&](auto done) { preferences->storeSession(token, QStringLiteral("uuid-1"), done); }));
            // Both values differ from the defaults ("ru" and true), so finding them after the
            // restart proves that they were stored.
            preferences->setLang(QStringLiteral("uz"));
            preferences->setSingleTitle(false);
        }
        QVERIFY(!fileText(path).contains(token.toUtf8()));

        auto restarted = preferencesAt(path);
        loadAndWait(*restarted);
        QCOMPARE(restarted->token(), std::optional<QString>(token));
        QCOMPARE(restarted->userId(), std::optional<QString>(QStringLiteral("uuid-1")));

        // Sign-out removes the session only.
        QVERIFY(waitFor([&](auto done) { restarted->removeSession(done); }));
        // A third service, because `restarted` could have dropped the session from memory alone.
        auto afterSignOut = preferencesAt(path);
        loadAndWait(*afterSignOut);
        QVERIFY(!afterSignOut->token());
        QVERIFY(!afterSignOut->userId());
        QCOMPARE(afterSignOut->lang(), QStringLiteral("uz"));
        QCOMPARE(afterSignOut->singleTitle(), false);
    }

    void clearTokenIsMovedIntoTheSecretStore()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            QSettings old(path, QSettings::IniFormat);
            old.setValue(QStringLiteral("token"), QStringLiteral("clear-token-123"));
            old.setValue(QStringLiteral("id"), QStringLiteral("uuid-9"));
        }
        // Shows that the clear token was on disk before the load, so its absence afterwards is the
        // load's doing.
        QVERIFY(fileText(path).contains("clear-token-123"));

        auto preferences = preferencesAt(path);
        loadAndWait(*preferences);
        QCOMPARE(preferences->token(), std::optional<QString>(QStringLiteral("clear-token-123")));
        // Read while the service is still alive: the file must already be rewritten when load()
        // reports back, not only when the settings are destroyed.
        QVERIFY(!fileText(path).contains("clear-token-123"));

        auto restarted = preferencesAt(path);
        loadAndWait(*restarted);
        QCOMPARE(restarted->token(), std::optional<QString>(QStringLiteral("clear-token-123")));
        QCOMPARE(restarted->userId(), std::optional<QString>(QStringLiteral("uuid-9")));
        QVERIFY(waitFor([&](auto done) { restarted->removeSession(done); }));
    }

    // Without a stored session the store is not asked: the start goes on at once, and a token a
    // sign-out could not remove from the store does not sign anyone in again.
    void withoutAStoredSessionTheStoreIsNotAsked()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.ini"));
        {
            auto preferences = preferencesAt(path);
            loadAndWait(*preferences);
            QVERIFY(waitFor([&](auto done) {
                preferences->storeSession(QStringLiteral("left-behind"), QStringLiteral("uuid-3"), done);
            }));
        }
        // A sign-out whose removal from the store failed: the id is gone, the token is not.
        QSettings(path, QSettings::IniFormat).remove(QStringLiteral("id"));
        auto restarted = preferencesAt(path);
        bool loaded = false;
        // Not loadAndWait(), which would run the event loop and let a late answer pass. Here the
        // callback must have come before load() returns.
        restarted->load([&] { loaded = true; });
        QVERIFY(loaded);
        QVERIFY(!restarted->isLoading());
        QVERIFY(!restarted->token());
        QVERIFY(!restarted->userId());

        // The session's id is gone but its token is still stored, so it is removed directly. The
        // key has to match the one the service builds: "session-token:" followed by the path.
        auto cleanup = createSecretStore(QStringLiteral("Zentrova Dashboard tests"));
        QVERIFY(waitFor([&](auto done) {
            cleanup->remove(QStringLiteral("session-token:") + path, [done](bool ok, const QString&) { done(ok); });
        }));
    }

    void twoPreferenceFilesKeepTheirOwnSession()
    {
        QTemporaryDir dir;
        auto first = preferencesAt(dir.filePath(QStringLiteral("a.ini")));
        auto second = preferencesAt(dir.filePath(QStringLiteral("b.ini")));
        loadAndWait(*first);
        loadAndWait(*second);
        QVERIFY(waitFor([&](auto done) { first->storeSession(QStringLiteral("A"), QStringLiteral("1"), done); }));
        // `second` was loaded before "A" was stored, so only a new service can show whether the
        // token reaches the other file's session.
        auto secondAgain = preferencesAt(dir.filePath(QStringLiteral("b.ini")));
        loadAndWait(*secondAgain);
        QVERIFY(!secondAgain->token());
        QVERIFY(waitFor([&](auto done) { first->removeSession(done); }));
    }

    // The store works on a thread of its own; its answers must still come on the thread that
    // made it, and never to a store that is gone.
    void answersComeHomeAndNotAfterTheStoreIsGone()
    {
        const QString key = QStringLiteral("answers-come-home");
        auto store = createSecretStore(QStringLiteral("Zentrova Dashboard tests"));
        QThread* answeredOn = nullptr;
        QVERIFY(waitFor([&](auto done) {
            // `done` is captured by copy because the outer lambda's parameter is gone by the time
            // a later answer arrives.
            store->write(key, QStringLiteral("kept"), [&, done](bool ok, const QString&) {
                answeredOn = QThread::currentThread();
                done(ok);
            });
        }));
        QCOMPARE(answeredOn, QThread::currentThread());

        bool goneStoreAnswered = false;
        store->read(key, [&](const SecretStore::ReadResult&) { goneStoreAnswered = true; });
        // No event loop runs between the read and this reset, so an answer queued for this thread
        // finds its store already destroyed.
        store.reset();
        // The store's jobs run one after another: once a later read has answered, the earlier
        // one has finished too.
        auto other = createSecretStore(QStringLiteral("Zentrova Dashboard tests"));
        std::optional<QString> value;
        QVERIFY(waitFor([&](auto done) {
            other->read(key, [&, done](const SecretStore::ReadResult& result) {
                value = result.value;
                done(result.ok);
            });
        }));
        QCOMPARE(value, std::optional<QString>(QStringLiteral("kept")));
        QVERIFY(!goneStoreAnswered);
        // Removed last, since the read above needs the entry to be there.
        QVERIFY(waitFor([&](auto done) { other->remove(key, [done](bool ok, const QString&) { done(ok); }); }));
    }
};

// No widgets are used, so a QCoreApplication is enough: it gives the waits their event loop and
// needs no display.
QTEST_GUILESS_MAIN(PreferencesTest)
#include "preferences_test.moc"
