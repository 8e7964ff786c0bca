#pragma once

#include "repository/models/report/orders.h"
#include "repository/models/report/print_data.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One entry of the terminals' event log, read on its own: an entry that cannot be read, or of a
// type the log does not show, is kept as an empty block and the others still show.
struct LogEntry {
    enum class Type { openOrder, closeOrder, precheck, printOrder, other };

    Type type = Type::other;
    QString time;                  // local time, "yyyy-MM-dd HH:mm:ss"
    std::optional<Orders> order;   // open-order, close-order, precheck
    QList<PrintData> jobs;         // print-order

    static LogEntry read(const QJsonValue& value);
    // The answer of the log operation, newest first.
    static QList<LogEntry> readList(const QJsonValue& answer);
};

// What one entry's block shows; a block with no title shows nothing.
struct LogBlock {
    struct Job {
        QString user;
        QStringList items;  // "name  amount"
        bool failed = false;
    };

    QString title;
    QString number;  // "№ 12 "
    QString time;
    bool receipt = false;
    QList<Job> jobs;

    bool isEmpty() const { return title.isEmpty(); }

    // generateContent: the block of an entry, with only the refusals of print jobs when
    // refusalsOnly is set.
    static LogBlock of(const LogEntry& entry, bool refusalsOnly);
};
