// Whatever a server sends, reading it either gives records or fails with JsonReadError: no crash,
// no undefined behaviour, no leak. The first byte picks the reader, the rest is the answer. And
// where Qt's JSON reads the answer too, the value read here must be the value Qt reads.
#include "repository/models/catalog/known_branches.h"
#include "repository/models/action/filial_storage.h"
#include "repository/models/action/inventory.h"
#include "repository/models/action/invoice.h"
#include "repository/models/action/invoice_filial.h"
#include "repository/models/action/invoice_paid.h"
#include "repository/models/action/libra.h"
#include "repository/models/action/storage_barcode.h"
#include "repository/models/catalog/client.h"
#include "repository/models/catalog/fast_access.h"
#include "repository/models/catalog/menu.h"
#include "repository/models/catalog/menu_category.h"
#include "repository/models/catalog/service.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/report/order_products.h"
#include "repository/models/report/orders.h"
#include "repository/models/report/print_data.h"
#include "repository/models/report/shifts.h"
#include "repository/models/report/waste.h"
#include "repository/http/response_data.h"
#include "json_numbers.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace {

template <class T> void readAnswer(const JsonValue& root)
{
    const auto response = ResponseData<T>::read(root);
    (void)response;
}

const std::vector<std::function<void(const JsonValue&)>>& readers()
{
    static const std::vector<std::function<void(const JsonValue&)>> all{
        [](const JsonValue& root) { Envelope::read(root); },
        readAnswer<QJsonValue>,
        readAnswer<QList<Product>>,
        readAnswer<QList<Department>>,
        readAnswer<QList<Measure>>,
        readAnswer<QList<Provider>>,
        readAnswer<QList<Attributes>>,
        readAnswer<QList<Invoice>>,
        readAnswer<InvoicePaid>,
        readAnswer<QList<InvoiceFilial>>,
        readAnswer<QList<Storage>>,
        readAnswer<StorageBarcode>,
        readAnswer<QList<FilialStorage>>,
        readAnswer<QList<Inventory>>,
        readAnswer<QList<Menu>>,
        readAnswer<QList<MenuCategory>>,
        readAnswer<QList<FastAccess>>,
        readAnswer<QList<Tables>>,
        readAnswer<QList<Orders>>,
        readAnswer<QList<OrderProducts>>,
        readAnswer<QList<Shifts>>,
        readAnswer<QList<Waste>>,
        readAnswer<QList<Role>>,
        readAnswer<QList<Filial>>,
        readAnswer<QList<User>>,
        readAnswer<QList<Client>>,
        readAnswer<QList<Service>>,
        readAnswer<QList<PrintData>>,
        readAnswer<QList<Libra>>,
        readAnswer<Company>,
    };
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The branches an answer is read with, as the session would have loaded them.
    static const KnownBranches branches({Filial{1, "a", "b", "c"}, Filial{2, "d", "e", "f"}});
    const auto& all = readers();
    const auto& reader = all[data[0] % all.size()];
    const QByteArray text(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const auto document = JsonDocument::parse(text);
    if (!document) {
        return 0;
    }
    try {
        reader(document->root());
    } catch (const JsonReadError&) {
    }
    // A document of its own: a reader that failed half-way leaves its cursor where it stopped.
    const auto whole = JsonDocument::parse(text);
    std::optional<QJsonValue> ours;
    try {
        ours = whole ? std::optional<QJsonValue>(whole->root().toQJsonValue()) : std::nullopt;
    } catch (const JsonReadError&) {
    }
    QJsonParseError error{};
    const QJsonDocument qt = QJsonDocument::fromJson(text, &error);
    if (ours && error.error == QJsonParseError::NoError) {
        const QJsonValue theirs = qt.isObject() ? QJsonValue(qt.object()) : QJsonValue(qt.array());
        if ((ours->isObject() || ours->isArray()) && numbersAsDoubles(*ours) != numbersAsDoubles(theirs)) {
            __builtin_trap();
        }
    }
    return 0;
}
