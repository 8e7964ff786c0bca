// Every list the demo cloud serves, read by the program's own records: a contract mismatch
// between the two sides (a renamed member, a number sent as text, a missing envelope) fails here
// with the operation's name and the reader's reason.
#include "binding/initial_binding.h"
#include "repository/http/http_client.h"
#include "config/globals.h"
#include "repository/configure_client.h"
#include "constants/installation_settings.h"
#include "demo_cloud_process.h"
#include "repository/rest_client.h"

#include <QDate>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QObject>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// What the client logs while one operation runs: an answer that does not fit its record is
// reported there and never reaches the continuation.
QStringList& capturedWarnings()
{
    static QStringList warnings;
    return warnings;
}

QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type >= QtWarningMsg) {
        capturedWarnings().append(message);
    }
    if (previousHandler) {
        previousHandler(type, context, message);
    }
}

// Waits for the answer of one call; none when the client gave up on it (and logged why).
template <class T> std::optional<ResponseData<T>> awaitAnswer(RestCall<T>&& call)
{
    QObject context;
    std::optional<ResponseData<T>> answer;
    std::move(call).then(&context, [&](const ResponseData<T>& response) { answer = response; });
    QTest::qWaitFor([&] { return answer.has_value() || !capturedWarnings().isEmpty(); }, 30000);
    return answer;
}

QString dateText(int daysFromToday)
{
    return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

QueryItems period(const char* startKey, const char* endKey)
{
    return {{QLatin1String(startKey), dateText(-30) + QStringLiteral(" 00:00:00")},
            {QLatin1String(endKey), dateText(1) + QStringLiteral(" 23:59:59")}};
}

}  // namespace

class ListContractTest : public QObject {
    Q_OBJECT
private:
    DemoCloudProcess cloud;
    QStringList failures;
    QStringList emptyLists;

    // Reads one operation's answer and notes what went wrong; gives the payload when it arrived.
    template <class T>
    std::optional<T> read(const QString& name, RestCall<T>&& call, bool mayBeEmpty = false)
    {
        capturedWarnings().clear();
        const auto answer = awaitAnswer(std::move(call));
        if (!answer) {
            failures << name + QStringLiteral(": no usable answer - ") + capturedWarnings().join(QStringLiteral(" | "));
            return std::nullopt;
        }
        if (!answer->succeeded() || !answer->data) {
            failures << name + QStringLiteral(": refused - ") + answer->message.value_or(QStringLiteral("no message"));
            return std::nullopt;
        }
        if constexpr (requires { answer->data->isEmpty(); }) {
            if (!mayBeEmpty && answer->data->isEmpty()) {
                emptyLists << name;
            }
        }
        return answer->data;
    }

    bool signIn(const QString& domain)
    {
        globals().domain = domain;
        sharedHttpClient()->setDomain(domain);
        configureClient(std::nullopt);
        capturedWarnings().clear();
        const QJsonObject body{{QStringLiteral("username"), QStringLiteral("owner")},
                               {QStringLiteral("password"), QStringLiteral("owner123")}};
        const auto answer = awaitAnswer(RestClient::current().signIn(body));
        if (!answer || !answer->succeeded() || !answer->data) {
            return false;
        }
        configureClient(answer->data->toObject().value(QStringLiteral("token")).toString());
        return true;
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("zentrova.http.debug=false"));
        previousHandler = qInstallMessageHandler(captureWarnings);
        QVERIFY2(cloud.start({QStringLiteral("--no-simulator")}), qPrintable(cloud.error()));
        setInstallationSettings(InstallationSettings::fromFile(cloud.settingsPath()));
        // The client as the program builds it: answers are read with the session's branches.
        InitialBinding::transport();
    }

    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void init()
    {
        failures.clear();
        emptyLists.clear();
    }

    void everyListOfTheDemoCompany_data()
    {
        QTest::addColumn<QString>("domain");
        QTest::newRow("cafe") << "demo-cafe";
        QTest::newRow("store") << "demo-store";
    }

    void everyListOfTheDemoCompany()
    {
        QFETCH(QString, domain);
        QVERIFY2(signIn(domain), "the demo owner could not sign in");
        const RestClient rest = RestClient::current();

        // Records bound to a branch are read against the branches the session loaded first.
        const auto branches = read(QStringLiteral("filialList"), rest.filialList());
        globals().filialList = branches.value_or(QList<Filial>{});
        const int branch = globals().filialList.isEmpty() ? 0 : globals().filialList.first().id;

        // Warehouse: catalog, then one record of each list read by its own operation.
        const auto products = read(QStringLiteral("productList"), rest.productList());
        if (products && !products->isEmpty()) {
            read(QStringLiteral("product"), rest.product(products->first().id));
            const QString barcode = products->first().barcode.value_or(QString());
            read(QStringLiteral("productSearch"), rest.productSearch({{QStringLiteral("barcode"), barcode}}), true);
            read(QStringLiteral("productUsedOrders"),
                 rest.productUsedOrders(period("start", "end"), products->first().id), true);
        }
        const auto stuffs = read(QStringLiteral("stuffList"), rest.stuffList(), !domain.endsWith(QLatin1String("cafe")));
        if (stuffs && !stuffs->isEmpty()) {
            read(QStringLiteral("stuff"), rest.stuff(stuffs->first().id));
        }
        read(QStringLiteral("departmentList"), rest.departmentList());
        read(QStringLiteral("measurementList"), rest.measurementList());
        read(QStringLiteral("providerList"), rest.providerList());
        read(QStringLiteral("attributeList"), rest.attributeList());

        // Warehouse: invoices, transfers, balances, counts.
        const QueryItems allDays{{QStringLiteral("from"), dateText(-365)}, {QStringLiteral("to"), dateText(1)}};
        const auto invoices = read(QStringLiteral("invoiceList"), rest.invoiceList(allDays));
        if (invoices && !invoices->isEmpty()) {
            read(QStringLiteral("invoiceData"), rest.invoiceData(invoices->first().id));
        }
        const auto transfers = read(QStringLiteral("invoiceFilialList"), rest.invoiceFilialList(allDays));
        if (transfers && !transfers->isEmpty()) {
            read(QStringLiteral("invoiceFilialData"), rest.invoiceFilialData(transfers->first().id));
        }
        read(QStringLiteral("storage"), rest.storage());
        read(QStringLiteral("filialStorage"), rest.filialStorage({{QStringLiteral("filial_id"), branch}}), true);
        const auto counts = read(QStringLiteral("inventoryList"), rest.inventoryList());
        if (counts && !counts->isEmpty()) {
            read(QStringLiteral("inventory"), rest.inventory(counts->first().id));
        }

        // Order service.
        read(QStringLiteral("menuList"), rest.menuList());
        read(QStringLiteral("menuCategoryList"), rest.menuCategoryList());
        read(QStringLiteral("fastaccessList"), rest.fastaccessList(), true);
        read(QStringLiteral("tableList"), rest.tableList(), !domain.endsWith(QLatin1String("cafe")));
        read(QStringLiteral("orderList"), rest.orderList(), true);
        read(QStringLiteral("orderReport"), rest.orderReport(period("start", "end")));
        read(QStringLiteral("orderProductReport"), rest.orderProductReport(period("start", "end")));
        read(QStringLiteral("logs"), rest.logs(period("from", "to")), true);
        read(QStringLiteral("shiftReport"), rest.shiftReport(period("from", "to")));
        read(QStringLiteral("openShiftReport"), rest.openShiftReport(), true);
        QueryItems wasteQuery = period("start_date", "end_date");
        wasteQuery.append({QStringLiteral("filial_id"), branch});
        read(QStringLiteral("waste"), rest.waste(wasteQuery), true);

        // Auth, CRM and queue services.
        read(QStringLiteral("roleList"), rest.roleList());
        const auto people = read(QStringLiteral("users"), rest.users());
        if (people && !people->isEmpty()) {
            read(QStringLiteral("user"), rest.user(people->first().uuid));
        }
        read(QStringLiteral("companySettings"), rest.companySettings());
        read(QStringLiteral("clients"), rest.clients());
        read(QStringLiteral("servicesList"), rest.servicesList());

        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        // The demo data is meant to fill every screen: an empty list is a seeding fault.
        QVERIFY2(emptyLists.isEmpty(), qPrintable(QStringLiteral("empty: ") + emptyLists.join(QStringLiteral(", "))));
    }
};

QTEST_GUILESS_MAIN(ListContractTest)
#include "list_contract_test.moc"
