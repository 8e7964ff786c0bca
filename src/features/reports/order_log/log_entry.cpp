/*
 * Reads the log answer into entries and each entry into a block ready for display. read() picks
 * the type, then parses the data either as print jobs or as one order; LogBlock::of() turns the
 * result into translated titles and item lines. An entry that fails to parse comes out as type
 * other, for which of() gives an empty block, so the list keeps its length and the rest still
 * show.
 */
#include "features/reports/order_log/log_entry.h"

#include "repository/json/json_read_error.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace {

LogEntry::Type typeOf(const QString& name)
{
    if (name == QLatin1String("open-order")) {
        return LogEntry::Type::openOrder;
    }
    if (name == QLatin1String("close-order")) {
        return LogEntry::Type::closeOrder;
    }
    if (name == QLatin1String("precheck")) {
        return LogEntry::Type::precheck;
    }
    if (name == QLatin1String("print-order")) {
        return LogEntry::Type::printOrder;
    }
    return LogEntry::Type::other;
}

QString itemName(const OrderItems& item)
{
    return item.product ? item.product->name.value_or(item.product->nameRu) : QString();
}

}  // namespace

LogEntry LogEntry::read(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    LogEntry entry;
    const Type type = typeOf(object.value(QStringLiteral("type")).toString());
    if (type == Type::other) {
        return entry;
    }
    try {
        const QJsonValue data = object.value(QStringLiteral("data"));
        if (type == Type::printOrder) {
            // A value that is not an array would convert to an empty one and pass for an entry
            // without jobs, so it is reported instead.
            if (!data.isArray()) {
                throw JsonReadError(QStringLiteral("print-order data is not a list"));
            }
            for (const QJsonValue& job : data.toArray()) {
                entry.jobs << PrintData::fromJson(job.toObject());
            }
        } else {
            entry.order = Orders::fromJson(data.toObject());
        }
    } catch (const JsonReadError& error) {
        qWarning().noquote() << "log entry not readable:" << error.what();
        // Returns a fresh entry, dropping any jobs read before the bad one.
        return {};
    }
    // Set last, so an entry carries a shown type only once its data has been read.
    entry.type = type;
    entry.time = formats::dateDashTimeFormat(object.value(QStringLiteral("created_at")).toString(), true);
    return entry;
}

QList<LogEntry> LogEntry::readList(const QJsonValue& answer)
{
    QList<LogEntry> entries;
    const QJsonArray list = answer.toArray();
    entries.reserve(list.size());
    for (const QJsonValue& value : list) {
        entries << read(value);
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}

LogBlock LogBlock::of(const LogEntry& entry, bool refusalsOnly)
{
    LogBlock block;
    if (entry.type == LogEntry::Type::other || (refusalsOnly && entry.type != LogEntry::Type::printOrder)) {
        return block;
    }
    block.time = entry.time;
    if (entry.type != LogEntry::Type::printOrder) {
        block.title = i18n::tr(entry.type == LogEntry::Type::openOrder    ? "created order"
                               : entry.type == LogEntry::Type::closeOrder ? "close order"
                                                                          : "precheck");
        block.number = QStringLiteral("№ %1 ").arg(entry.order ? entry.order->num : 0);
        block.receipt = entry.type != LogEntry::Type::openOrder;
        return block;
    }
    bool anyRefusal = false;
    for (const PrintData& job : entry.jobs) {
        LogBlock::Job shown{job.order.user.firstName, {}, job.errorTime.has_value()};
        for (const OrderItems& item : job.items) {
            // A negative amount is a refusal. With amounts -1 and 2, refusalsOnly lists the first
            // and passes over the second; otherwise both are shown.
            if (item.amount < 0) {
                anyRefusal = true;
            } else if (refusalsOnly) {
                continue;
            }
            shown.items << itemName(item) + QStringLiteral("  ") + formats::decimalText(item.amount);
        }
        block.jobs << shown;
    }
    // Jobs without a single refusal give an empty block instead of a title over bare user names.
    if (refusalsOnly && !anyRefusal) {
        return {};
    }
    block.title = i18n::tr("print order");
    return block;
}
