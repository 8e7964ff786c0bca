/*
 * Supplies the server tests with canned JSON records and with a client wired to a local recording
 * server. A test wraps a record with list and envelope to form an answer the server gives back.
 * Before its calls it runs pointServicesAt, which fills the settings and globals, builds the
 * shared HTTP client from them and configures it. The session port has to be in the registry
 * before that, since it is looked up there and then. resetServerState empties the same registry
 * and globals, so one test's setup does not reach the next.
 */
#include "fixtures.h"

#include "recording_server.h"

#include "utils/service_locator.h"
#include "config/globals.h"
#include "repository/configure_client.h"
#include "constants/installation_settings.h"
#include "features/loading/loading_controller.h"
#include "ports/session_port.h"
#include "repository/http/http_client.h"

namespace fixtures {
// Records below are built from earlier ones by concatenation, and constants in one source file are
// initialised from top to bottom. A record must therefore stand after every record it embeds:
// product before menu, company before user, user before orders.
const QByteArray product = R"({"id":1,"name_uz":"Non","name_ru":"Хлеб","name_en":"Bread"})";
const QByteArray department = R"({"id":1,"filial_id":1})";
const QByteArray measure = R"({"id":1})";
const QByteArray provider = R"({"id":1,"name_uz":"a","name_ru":"b","name_en":"c"})";
const QByteArray attributes = R"({"id":1,"name":"size"})";
const QByteArray invoice = R"({"id":1,"created_at":"2024-01-05","total_sum":"10"})";
const QByteArray invoicePaid = R"({"id":1,"created_at":"2024-01-05","total_sum":10,"accept":true})";
const QByteArray invoiceFilial = R"({"filial_id":1,"id":1,"created_at":"2024-01-05","total_sum":0})";
const QByteArray storage = R"({"id":1,"amount":"2","type":2,"default_amount":0})";
const QByteArray storageBarcode = R"({"id":1,"barcode":"478","amount":"2","storage":)" + storage + "}";
const QByteArray filialStorage = R"({"id":1,"type":2,"amount":1,"default_amount":0})";
const QByteArray inventory =
    R"({"id":1,"total_cost_price_after":0,"total_cost_price_before":0,"started_at":"x","user_id":"u"})";
const QByteArray menu = R"({"id":1,"product":)" + product +
                        R"(,"department_id":1,"price":5,"filial_id":1,"menu_category_id":1,"status":"active"})";
const QByteArray menuCategory = R"({"id":1,"name_uz":"a","name_ru":"b","name_en":"c","filial_id":1})";
const QByteArray fastAccess = R"({"filial_id":1,"product":)" + product + "}";
const QByteArray tables = R"({"id":1,"name_uz":"a","name_ru":"b","name_en":"c","filial_id":1,"image":null})";
const QByteArray company = R"({"id":1,"name":"Shop","address":"Main 1","inn":"123","type":"store"})";
const QByteArray role = R"({"id":1,"nameUz":"Ega","nameRu":"Владелец","nameEng":"Owner","name":"owner"})";
const QByteArray filial = R"({"id":1,"nameUz":"a","nameRu":"b","nameEng":"c"})";
const QByteArray user =
    R"({"uuid":"u-1","userName":"ali","firstName":"Ali","surname":"Valiev","company":)" + company + "}";
const QByteArray orders =
    R"({"id":1,"num":7,"user":)" + user +
    R"(,"price":{"sum":1,"discount":0,"terminal":0,"cost_price":0},"table_id":1,"order_type":"hall","filial_id":1})";
const QByteArray orderProducts = R"({"amount":1})";
const QByteArray shifts = R"({"id":1,"user":)" + user + R"(,"opened_at":"x","earned":{}})";
const QByteArray waste = R"({"id":1,"amount":1,"comment":"c","user":)" + user + R"(,"created_at":"x"})";
const QByteArray client = R"({"id":1,"first_name":"a","last_name":"b","phone":"1","passport":"AA 1234567"})";
const QByteArray service = R"({"id":1,"name":"n","type":"t","price":"1"})";
const QByteArray raw = R"({"ok":true})";

QByteArray list(const QByteArray& element)
{
    return "[" + element + "]";
}

// The data goes in unquoted and unchecked, so it must already be JSON text. Tests also use this to
// send a well-formed envelope around a record that cannot be read.
QByteArray envelope(const QByteArray& data)
{
    return R"({"success":true,"message":null,"data":)" + data + "}";
}
} // namespace fixtures

void pointServicesAt(const RecordingServer& server, const std::optional<QString>& token, const QString& caCertificates)
{
    InstallationSettings settings;
    settings.warehouse = server.address() + QStringLiteral("/wh");
    settings.order = server.address() + QStringLiteral("/ord");
    settings.auth = server.address() + QStringLiteral("/auth");
    settings.crm = server.address() + QStringLiteral("/crm");
    settings.queue = server.address() + QStringLiteral("/queue");
    settings.agent = server.address() + QStringLiteral("/agent");
    // A recognisable text: the log test sends the same one in a print request and then searches
    // the log for it.
    settings.productDbToken = QStringLiteral("PRODUCT-DB-SECRET");
    settings.caCertificates = caCertificates;
    setInstallationSettings(settings);
    globals().domain = QStringLiteral("shop");
    globals().token = token;
    globals().filialList = {Filial{1, QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    // The client as the program's start builds it, reporting to whatever session the test put.
    TransportPorts ports{loadingController(), services().find<SessionPort>(), [] { return globals().filialList; }};
    services().put(std::make_unique<HttpClient>(caCertificates, std::move(ports)), /*permanent=*/true);
    // The domain was given a value a few lines up; without it this dereference would be invalid.
    sharedHttpClient()->setDomain(*globals().domain);
    // A test that changes the settings later calls configureClient again before it sends anything.
    configureClient(token);
}

void resetServerState()
{
    services().clear();
    globals().token.reset();
    globals().domain.reset();
    globals().filialList.clear();
    setInstallationSettings(InstallationSettings());
}
