// A product save that fails with nothing said keeps the form and tells the user, against a
// server that answers as told.
#include "utils/service_locator.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/products/products_controller.h"
#include "features/loading/loading_controller.h"
#include "fixtures.h"
#include "recording_server.h"
#include "utils/translations.h"

#include <QTest>

class ProductsSaveTest : public QObject {
    Q_OBJECT
private slots:
    void failedSaveKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("toldFailed");
        QTest::newRow("server error without a message") << 500 << QByteArray() << true;
        QTest::newRow("accepted, but no product came back") << 200 << QByteArray(R"({"success":true,"data":null})")
                                                            << true;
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

        QObject page;
        auto* products = static_cast<ProductsController*>(CatalogController::registerFor(productsMember(), &page));
        products->setText(QStringLiteral("name_uz"), QStringLiteral("Olma"));
        products->validate();
        products->setText(QStringLiteral("barcode"), QStringLiteral("4780000000017"));
        products->create();
        QTRY_VERIFY(std::any_of(server.requests.begin(), server.requests.end(),
                                [](const RecordedRequest& r) { return r.method == "POST"; }));
        QTRY_VERIFY(!loadingController()->isLoading());
        QTest::qWait(50);

        QCOMPARE(notices.errors.contains(i18n::tr("save failed")), toldFailed);
        QCOMPARE(products->form().text(QStringLiteral("name_uz")), QStringLiteral("Olma"));
        QCOMPARE(products->form().text(QStringLiteral("barcode")), QStringLiteral("4780000000017"));
        services().removeScope(&page);
        loadingController()->attachNotices(nullptr);
        resetServerState();
    }
};

QTEST_GUILESS_MAIN(ProductsSaveTest)
#include "products_save_test.moc"
