#pragma once

#include "repository/models/record_id.h"

#include <memory>
#include <typeinfo>

// A record of any catalog member as the shared pages and controller hold it: its id, and the
// member's own record, which only that member's description reads back. Copies share the record:
// a search over a big catalog copies no records.
class CatalogRecord {
public:
    template <class Record>
    explicit CatalogRecord(Record record)
        : id_(RecordId(record.id)), type_(&typeid(Record)), record_(std::make_shared<const Record>(std::move(record)))
    {}

    const RecordId& id() const { return id_; }

    // Throws std::bad_cast when asked for another member's record: a description mix-up.
    template <class Record> const Record& as() const
    {
        if (*type_ != typeid(Record)) {
            throw std::bad_cast();
        }
        return *static_cast<const Record*>(record_.get());
    }

private:
    RecordId id_;
    const std::type_info* type_;
    std::shared_ptr<const void> record_;
};
