// A product save that fails with nothing said keeps the form and tells the user, against a
// server that answers as told.
#include "utils/service_locator.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/product_lookup.h"
#include "features/catalog/products/products_controller.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "features/loading/loading_controller.h"
#include "fixtures.h"
#include "recording_server.h"
#include "utils/translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Waits for the continuation a controller's load runs.
bool waitFor(const std::function<void(std::function<void()>)>& start)
{
    bool done = false;
    start([&done] { done = true; });
    // Runs the event loop until the continuation has set the flag. False means that it was not
    // called within ten seconds.
    return QTest::qWaitFor([&done] { return done; }, 10000);
}

} // namespace

class ProductsSaveTest : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Tells whether the general "save failed" text must appear, not whether the save failed:
        // it fails in both rows.
        QTest::addColumn<bool>("toldFailed");
        QTest::newRow("server error without a message") << 500 << QByteArray() << true;
        // The refusal is in the body while the HTTP status is 200, so looking at the status alone
        // would take it for a success.
        QTest::newRow("refused with a message: the message alone") << 200
                                                                   << QByteArray(R"({"success":false,"message":"taken"})")
                                                                   << false;
    }

    void failedSaveKeepsTheForm()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, toldFailed);
        RecordingServer server;
        // Done before the controller is registered, so that the loads it starts already go to this
        // server.
        pointServicesAt(server, QStringLiteral("TOKEN"));
        RecordingNotices notices;
        loadingController()->attachNotices(&notices);
        server.answerWith([&](const RecordedRequest& request) {
            // The units the form offers load first; the save gets the answer under test.
            if (request.method == "GET") {
                return RecordingServer::Answer{200, fixtures::envelope("[]")};
            }
            return RecordingServer::Answer{status, body};
        });

        // A bare QObject is enough to name the scope in which the controller is registered;
        // removeScope(&page) ends that scope below.
        QObject page;
        auto* products = static_cast<ProductsController*>(CatalogController::registerFor(productsMember(), &page));
        products->setText(QStringLiteral("name_uz"), QStringLiteral("Olma"));
        products->validate();
        products->setText(QStringLiteral("barcode"), QStringLiteral("4780000000017"));
        products->create();
        // Wait for the write itself first. The spinner may still be down before the request
        // leaves, and the next wait would then pass too early.
        QTRY_VERIFY(std::any_of(server.requests.begin(), server.requests.end(),
                                [](const RecordedRequest& r) { return r.method == "POST"; }));
        QTRY_VERIFY(!loadingController()->isLoading());
        // Leaves time for a late notice or a late clearing of the form, which the checks below
        // would otherwise miss.
        QTest::qWait(50);

        QCOMPARE(notices.errors.contains(i18n::tr("save failed")), toldFailed);
        QCOMPARE(products->form().text(QStringLiteral("name_uz")), QStringLiteral("Olma"));
        QCOMPARE(products->form().text(QStringLiteral("barcode")), QStringLiteral("4780000000017"));
        services().removeScope(&page);
        // The notices are a local object known to the loading controller by pointer, so it has to
        // let go of them before the function ends.
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }

    // A write answered without "success" true and without a message is told as a failed save;
    // one accepted without the record in its answer is saved, and the form leaves for the
    // reloaded list.
    void saveAnswers_data()
    {
        // Picks the steps in saveAnswers(), and by its first word the controller: "stuff" and
        // "recipe" go to the stuffs, the rest to the products.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("body");   // the answer to the write under test
        QTest::addColumn<bool>("toldFailed");
        QTest::addColumn<bool>("movedOn");      // back to the reloaded list; for a recipe: its dialog may close
        const QByteArray refusedSilently = R"({"success":false})";
        // An answer that does not say "success" at all must be taken as a refusal, just like an
        // explicit false.
        const QByteArray noSuccess = R"({})";
        const QByteArray refusedWithMessage = R"({"success":false,"message":"taken"})";

        QTest::newRow("product create: refused, nothing said") << "product create" << refusedSilently << true << false;
        QTest::newRow("product create: no success member") << "product create" << noSuccess << true << false;
        QTest::newRow("product create: refused with a message") << "product create" << refusedWithMessage << false
                                                                << false;
        // The write counts as stored whether "data" is null, as here, or absent, as in the next
        // row.
        QTest::newRow("product create: accepted without the product")
            << "product create" << QByteArray(R"({"success":true,"data":null})") << false << true;
        QTest::newRow("product create: accepted, no data member") << "product create"
                                                                  << QByteArray(R"({"success":true})") << false << true;
        QTest::newRow("product edit: refused, nothing said") << "product edit" << refusedSilently << true << false;
        QTest::newRow("product edit: accepted without the product") << "product edit"
                                                                    << QByteArray(R"({"success":true})") << false << true;
        QTest::newRow("stuff create: refused, nothing said") << "stuff create" << refusedSilently << true << false;
        // Saved, but its recipe cannot follow a stuff the answer does not name.
        QTest::newRow("stuff create: accepted without the stuff") << "stuff create"
                                                                  << QByteArray(R"({"success":true})") << true << true;
        // Both flags are true: the stuff was stored, so the list is reloaded and the form emptied,
        // yet the refused recipe has to be told.
        QTest::newRow("recipe after the stuff: refused, nothing said") << "recipe after create" << refusedSilently
                                                                       << true << true;
        // The recipe of an existing record, saved on its own. Here movedOn stands for the call of
        // the continuation given to saveStruct().
        QTest::newRow("recipe: refused, nothing said") << "recipe" << refusedSilently << true << false;
        QTest::newRow("recipe: no success member") << "recipe" << noSuccess << true << false;
        QTest::newRow("recipe: refused with a message") << "recipe" << refusedWithMessage << false << false;
        QTest::newRow("recipe: accepted") << "recipe" << fixtures::envelope(fixtures::product) << false << true;
    }

    void saveAnswers()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, body);
        QFETCH(bool, toldFailed);
        QFETCH(bool, movedOn);
        // "recipe" also matches "recipe after create", which begins by creating a stuff.
        const bool stuff = action.startsWith(QLatin1String("stuff")) || action.startsWith(QLatin1String("recipe"));
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        RecordingNotices notices;
        loadingController()->attachNotices(&notices);
        server.answerWith([&](const RecordedRequest& request) {
            if (request.method == "GET") {
                // The question mark ends the path, so this matches the single record, and the next
                // test, for "/products?", matches only the list.
                if (request.target.contains("/products/1?")) {
                    return RecordingServer::Answer{200, fixtures::envelope(fixtures::product)};
                }
                if (request.target.contains("/products?")) {
                    return RecordingServer::Answer{200, fixtures::envelope(fixtures::list(fixtures::product))};
                }
                return RecordingServer::Answer{200, fixtures::envelope("[]")};
            }
            // The stuff a recipe follows is stored; the recipe gets the answer under test.
            if (action == QLatin1String("recipe after create") && request.method == "POST") {
                return RecordingServer::Answer{200, fixtures::envelope(fixtures::product)};
            }
            // What is left here is the write under test. For "recipe after create" the POST was
            // answered above, so the recipe has to come by another method to get this body.
            return RecordingServer::Answer{200, body};
        });

        QObject page;
        CatalogController* controller =
            CatalogController::registerFor(stuff ? stuffsMember() : productsMember(), &page);
        // Null for the products controller, which skips the recipe steps below.
        auto* stuffs = qobject_cast<StuffsController*>(controller);
        // These two actions work on a stored record, so it has to be loaded first; the others
        // start from an empty form.
        const bool editing = action == QLatin1String("product edit") || action == QLatin1String("recipe");
        if (editing) {
            // The order matters: the list brings the row, selected(0) chooses it, and load() then
            // fetches that record from /products/1.
            QVERIFY(waitFor([&](std::function<void()> done) { controller->loadList(std::move(done)); }));
            controller->selected(0);
            QVERIFY(waitFor([&](std::function<void()> done) { controller->load(std::move(done)); }));
            QVERIFY(controller->loadedRecord().has_value());
        } else {
            controller->setText(QStringLiteral("name_uz"), QStringLiteral("Olma"));
            controller->validate();
        }
        if (stuffs) {
            Product component;
            component.id = 9;
            component.type = 2;
            // The amount is entered before the component is added, and setStruct() has to accept
            // the two together.
            stuffs->setAmountText(QStringLiteral("2"));
            QVERIFY(stuffs->setStruct(component));
        }
        // "Olma" for a new record, the loaded name for an edited one. Taken just before the save,
        // as the text a failed save must leave.
        const QString nameBefore = controller->form().text(QStringLiteral("name_uz"));
        // Marks where the save begins. An edit has already fetched the list once, and without this
        // mark that request would pass for the reload after the save.
        const qsizetype requestsBefore = server.requests.size();

        bool recipeDone = false;
        if (action == QLatin1String("recipe")) {
            // The continuation is what lets the dialog close, so the flag must stay false when the
            // recipe is refused.
            stuffs->saveStruct([&recipeDone] { recipeDone = true; });
        } else if (action == QLatin1String("product edit")) {
            controller->edit();
        } else {
            controller->create();
        }
        QTRY_VERIFY(server.requests.size() > requestsBefore);
        QTRY_VERIFY(!loadingController()->isLoading());
        // The spinner can go down between the write and a request that follows it, such as the
        // reload of the list. The pause lets that request start, and the second wait sees it
        // through.
        QTest::qWait(100);
        QTRY_VERIFY(!loadingController()->isLoading());

        // Looks for the general text among the notices instead of comparing the whole list, since
        // the server's own message may be there as well.
        QCOMPARE(notices.errors.contains(i18n::tr("save failed")), toldFailed);
        if (action == QLatin1String("recipe")) {
            QCOMPARE(recipeDone, movedOn);
            if (!movedOn) {
                QCOMPARE(stuffs->structure().size(), 1); // the rows stay for another try
            }
        } else {
            // The list is loaded again after the save, and the form emptied; else the form stays as typed.
            const auto listReloaded = std::any_of(server.requests.begin() + requestsBefore, server.requests.end(),
                                                  [](const RecordedRequest& r) {
                                                      return r.method == "GET" && r.target.contains("/products?");
                                                  });
            // Only requests after the mark are searched, so a true result means a reload caused by
            // the save.
            QCOMPARE(listReloaded, movedOn);
            QCOMPARE(controller->form().text(QStringLiteral("name_uz")), movedOn ? QString() : nameBefore);
        }
        // The scope, the notices and the server state are given up here, while the local objects
        // they refer to still exist.
        services().removeScope(&page);
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }

    // Opening a record for editing that the answer does not hold clears the spinner and stays on
    // the list, saying so unless the server's message said it.
    void openingARecordThatIsNotThere_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("errors");
        const QStringList notOpened{i18n::tr("record could not be opened")};
        QTest::newRow("refused, nothing said") << QByteArray(R"({"success":false})") << notOpened;
        // The server's own text replaces the general one; the two must not appear together.
        QTest::newRow("refused with a message") << QByteArray(R"({"success":false,"message":"gone"})")
                                                << QStringList{"gone"};
        QTest::newRow("accepted without data") << QByteArray(R"({"success":true,"data":null})") << notOpened;
        QTest::newRow("no envelope members") << QByteArray(R"({})") << notOpened;
    }

    void openingARecordThatIsNotThere()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, errors);
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        RecordingNotices notices;
        loadingController()->attachNotices(&notices);
        server.answerWith([&](const RecordedRequest& request) {
            // Only the single record gets the answer under test. The list still holds it, so there
            // is a row to choose.
            if (request.target.contains("/products/1?")) {
                return RecordingServer::Answer{200, body};
            }
            if (request.target.contains("/products?")) {
                return RecordingServer::Answer{200, fixtures::envelope(fixtures::list(fixtures::product))};
            }
            return RecordingServer::Answer{200, fixtures::envelope("[]")};
        });

        QObject page;
        CatalogController* controller = CatalogController::registerFor(productsMember(), &page);
        QVERIFY(waitFor([&](std::function<void()> done) { controller->loadList(std::move(done)); }));
        controller->selected(0);
        controller->routeToEdit();
        // Checked before the event loop runs again, so routeToEdit() itself has to raise the
        // spinner.
        QVERIFY(loadingController()->isLoading());
        QTRY_VERIFY(std::any_of(server.requests.begin(), server.requests.end(),
                                [](const RecordedRequest& r) { return r.target.contains("/products/1?"); }));
        // The spinner has to come down although no record arrived; otherwise the user would be
        // left waiting on the list.
        QTRY_VERIFY_WITH_TIMEOUT(!loadingController()->isLoading(), 5000);
        // The notices keep their own view of the spinner, and it has to agree with the loading
        // controller's.
        QVERIFY(!notices.spinner);
        // The whole list is compared, so a second message or a repeated one fails too.
        QCOMPARE(notices.errors, errors);
        QCOMPARE(controller->page(), Page::list);
        // A failed opening must not leave a record behind that a later edit could be saved to.
        QVERIFY(!controller->loadedRecord().has_value());
        services().removeScope(&page);
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }

    // A chosen picture that cannot be read stops the save with a message; a readable one goes
    // with the form.
    void unreadablePictureIsReported_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("picture gone since it was chosen") << false;
        QTest::newRow("readable picture") << true;
    }

    void unreadablePictureIsReported()
    {
        QFETCH(bool, readable);
        RecordingServer server;
        pointServicesAt(server, QStringLiteral("TOKEN"));
        RecordingNotices notices;
        loadingController()->attachNotices(&notices);
        server.answerWith([](const RecordedRequest& request) {
            if (request.method == "GET") {
                return RecordingServer::Answer{200, fixtures::envelope("[]")};
            }
            return RecordingServer::Answer{200, R"({"success":true,"data":{"id":5}})"};
        });
        QTemporaryDir folder;
        // Only a path so far. The file is written in the readable row alone; in the other the form
        // names a file that does not exist.
        const QString picture = folder.filePath(QStringLiteral("olma.png"));
        if (readable) {
            // The file is closed at the end of this block, which writes its buffer out before
            // create() reads the picture.
            QFile file(picture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Eight bytes that begin a PNG and no image after them: the save has to read the file,
            // not decode it.
            file.write(QByteArray("\x89PNG\r\n\x1a\n", 8));
        }

        QObject page;
        CatalogController* products = CatalogController::registerFor(productsMember(), &page);
        products->setText(QStringLiteral("name_uz"), QStringLiteral("Olma"));
        products->validate();
        products->setText(QStringLiteral("image"), picture);
        products->create();
        // There may be no request to wait for, as an unreadable picture stops the save before it
        // is sent. So the test waits for the spinner, pauses, and waits again.
        QTRY_VERIFY(!loadingController()->isLoading());
        QTest::qWait(100);
        QTRY_VERIFY(!loadingController()->isLoading());
        const auto post = std::find_if(server.requests.cbegin(), server.requests.cend(),
                                       [](const RecordedRequest& r) { return r.method == "POST"; });
        if (readable) {
            QVERIFY(post != server.requests.cend());
            const auto parts = post->parts();
            // The part carries the bare file name, without the folder the picture was chosen from.
            QVERIFY(std::any_of(parts.cbegin(), parts.cend(), [](const RecordedRequest::Part& part) {
                return part.name == "image" && part.fileName == "olma.png";
            }));
            QVERIFY(notices.errors.isEmpty());
        } else {
            // The product must not be stored without its picture, so no POST at all may have gone
            // out.
            QVERIFY(post == server.requests.cend());
            // The reason is the only message; the general "save failed" must not follow it.
            QCOMPARE(notices.errors, QStringList{i18n::tr("picture cannot be read")});
            // The chosen path stays in the form like the other fields after a failed save.
            QCOMPARE(products->form().text(QStringLiteral("image")), picture);
        }
        services().removeScope(&page);
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }

    // A picture the product database lists is kept only when its bytes are a picture of a size a
    // product picture has, under the extension of what it is.
    void databasePictures_data()
    {
        QTest::addColumn<QString>("path");       // where the database says the picture is
        QTest::addColumn<QByteArray>("bytes");   // what is there
        QTest::addColumn<QString>("fileName");   // kept as; empty: nothing kept
        // The signature is what marks the type; 64 zero bytes stand for the rest, so no row needs
        // a complete picture.
        const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0');
        // The length has to be given, because the data contains zero bytes: read as a C string it
        // would end after four bytes.
        const QByteArray jpeg = QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + QByteArray(64, '\0');
        QTest::newRow("png") << "/img/4600000000001.png" << png << "4600000000001.png";
        // The bytes decide the extension: JPEG data offered as photo.png is kept as photo.jpg.
        QTest::newRow("jpeg named png") << "/img/photo.png" << jpeg << "photo.jpg";
        QTest::newRow("png behind a script") << "/img/get.php" << png << "get.png";
        // The address ends in a slash and gives no name, so "picture" is used with the extension
        // found from the bytes.
        QTest::newRow("gif without a name") << "/img/" << QByteArray("GIF89a") + QByteArray(64, '\0') << "picture.gif";
        // The name promises a picture but the bytes are a web page, so nothing is kept.
        QTest::newRow("a page named jpg") << "/img/p.jpg" << QByteArray("<html><body>x</body></html>") << "";
        QTest::newRow("a program named png") << "/img/p.png" << QByteArray("MZ\x90\x00", 4) + QByteArray(64, '\0') << "";
        QTest::newRow("empty") << "/img/p.png" << QByteArray() << "";
        // It starts like the accepted PNG, so only its size can rule it out: the limit plus 72
        // bytes, 8 of signature and 64 of padding.
        QTest::newRow("too big") << "/img/big.png" << png + QByteArray(ProductLookup::kLargestPictureBytes, '\0') << "";
    }

    void databasePictures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        RecordingServer server;
        server.answerWith([&](const RecordedRequest& request) {
            // One server plays both parts: this path answers as the product database, and other
            // addresses return the picture's bytes.
            if (request.target.startsWith("/api/v2/product/")) {
                // Built when the request comes in, so the picture's address leads back to this
                // same server.
                const QByteArray url = (server.address() + path).toUtf8();
                return RecordingServer::Answer{
                    200, R"({"product":{"titles":{"ru":"Молоко"},"images":[{"url":")" + url + R"("}]}})"};
            }
            return RecordingServer::Answer{200, bytes};
        });
        QTemporaryDir folder;
        // Not created here, so keeping a picture also means creating the folder.
        const QString pictures = folder.filePath(QStringLiteral("pictures"));
        ProductLookup lookup(server.address(), QStringLiteral("DB-TOKEN"), QString(), pictures);
        QObject context;
        QString name;
        QString picture;
        // The name and the picture come through separate callbacks, so the name must arrive even
        // when the picture is turned down.
        lookup.lookUp(QStringLiteral("4600000000001"), &context, [&name](const QString& n) { name = n; },
                      [&picture](const QString& p) { picture = p; });
        QTRY_COMPARE(name, QStringLiteral("Молоко"));
        // One request for the product and one for the picture. The rejected rows reach two as
        // well, since the bytes can be judged only after they are fetched.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() == 2, 10000);
        // The second request has only reached the server by now. The pause lets its answer come
        // back and be stored or dropped.
        QTest::qWait(200);
        if (fileName.isEmpty()) {
            QVERIFY2(picture.isEmpty(), qPrintable(picture));
            // The folder itself is checked too, so a rejected download may not leave a file behind
            // without reporting it. A folder that was not created also lists as empty.
            QVERIFY(QDir(pictures).entryList(QDir::Files).isEmpty());
            return;
        }
        QCOMPARE(QFileInfo(picture).fileName(), fileName);
        QFile kept(picture);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Only the name is adapted to the type; the content must be the bytes the server sent.
        QCOMPARE(kept.readAll(), bytes);
    }
};

QTEST_GUILESS_MAIN(ProductsSaveTest)
#include "products_save_test.moc"
