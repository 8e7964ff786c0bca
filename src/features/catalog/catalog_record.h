#pragma once

#include <any>

// A record of any catalog member as the shared pages and controller hold it: its id, and the
// member's own record, which only that member's description reads back.
class CatalogRecord {
public:
    template <class Record> explicit CatalogRecord(Record record) : id_(record.id), record_(std::move(record)) {}

    int id() const { return id_; }

    // Throws std::bad_any_cast when asked for another member's record: a description mix-up.
    template <class Record> const Record& as() const { return std::any_cast<const Record&>(record_); }

private:
    int id_;
    std::any record_;
};
