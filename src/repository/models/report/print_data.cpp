#include "repository/models/report/print_data.h"

#include "repository/json/json_fields.h"

#include <QStringList>

PrintData PrintData::read(const JsonValue& value)
{
    const JsonFields json(value, "PrintData");
    PrintData data;
    data.order = json.record<Orders>("order");
    data.department = json.record<Department>("department");
    data.items = json.list<OrderItems>("items");
    data.createdAt = json.requiredText("created_at");
    data.errorTime = json.optionalText("error_time");
    return data;
}

PrintData PrintData::fromJson(const QJsonObject& json)
{
    return readFromQJson<PrintData>(json);
}

QString PrintData::toString() const
{
    // The log page shows this line when a print job needs a closer look; the parts are the
    // order's and department's numbers and names, enough to find them in the other reports.
    QStringList itemTexts;
    for (const OrderItems& item : items) {
        itemTexts << QStringLiteral("OrderItems(product: %1, amount: %2)")
                         .arg(item.product ? QString::number(item.product->id) : QStringLiteral("null"))
                         .arg(item.amount);
    }
    return QStringLiteral("PrintData(order: Orders(id: %1, num: %2), department: Department(id: %3, name: %4), "
                          "items: [%5], createdAt: %6, errorTime: %7)")
        .arg(order.id)
        .arg(order.num)
        .arg(department.id)
        .arg(department.name.value_or(department.nameRu), itemTexts.join(QStringLiteral(", ")), createdAt,
             errorTime.value_or(QStringLiteral("null")));
}
