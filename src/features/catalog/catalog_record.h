#pragma once

#include "repository/models/record_id.h"

#include <QList>

#include <memory>
#include <typeinfo>
#include <utility>

// A record of any catalog member as the shared pages and controller hold it: its id, and the
// member's own record, which only that member's description reads back. Copies share the record:
// a search over a big catalog copies no records.
class CatalogRecord {
public:
    template <class Record>
    explicit CatalogRecord(Record record)
        : id_(RecordId(record.id)), type_(&typeid(Record)), record_(std::make_shared<const Record>(std::move(record)))
    {}

    // A record that lies in a list shared by many: the list lives as long as any of its records.
    // A catalog of 100,000 records read at once is then held as the one list it was read into,
    // not copied record by record beside it.
    template <class Record>
    static CatalogRecord inList(const std::shared_ptr<const QList<Record>>& list, const Record& record)
    {
        return CatalogRecord(RecordId(record.id), &typeid(Record), std::shared_ptr<const void>(list, &record));
    }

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
    CatalogRecord(RecordId id, const std::type_info* type, std::shared_ptr<const void> record)
        : id_(std::move(id)), type_(type), record_(std::move(record))
    {}

    RecordId id_;
    const std::type_info* type_;
    std::shared_ptr<const void> record_;
};
