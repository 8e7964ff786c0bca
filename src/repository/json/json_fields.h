#pragma once

#include "repository/json/json_value.h"
#include "repository/json/json_read_error.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

// While a list is read, what repeats in it is read once and shared: nested records (the same
// department or unit under thousands of products) and texts (the tax code most products carry).
// A record or a text written with the same JSON text as one already read is that one. Scopes
// nest; the outermost one holds what was read for the whole answer.
class SharingScope {
public:
    SharingScope();
    ~SharingScope();
    SharingScope(const SharingScope&) = delete;
    SharingScope& operator=(const SharingScope&) = delete;

    // The record of this type read from the same JSON text as value, if one was.
    static std::shared_ptr<const void> knownRecord(const std::type_info& type, const JsonValue& value);
    static void rememberRecord(const std::type_info& type, const JsonValue& value, std::shared_ptr<const void> record);

    // The text value (of member key) reads as. A member's texts are looked up among those read
    // before only while they keep repeating: names and barcodes, which do not, are just read.
    static QString text(const char* key, const JsonValue& value);

    struct Cache;

private:
    std::unique_ptr<Cache> cache_;
};

// A member's name as a record reader writes it, with its length: a literal's is worked out when the
// program is compiled, so a lookup compares lengths before it compares letters.
struct JsonKey {
    constexpr JsonKey(const char* name) : text(name), size(std::char_traits<char>::length(name)) {}
    const char* text;
    std::size_t size;
};

// The members of one JSON object as a record reader sees them. Each getter states the rule the
// record's table gives for its member; a member that breaks a rule throws JsonReadError, naming
// the record and the member, and so fails the reading of the whole answer.
//
// Missing and null are the same to every rule: a server that writes "x": null means "no x".
class JsonFields {
public:
    // Throws when value is not an object.
    JsonFields(const JsonValue& value, const char* record);
    // Members looked up one by one, each lookup walking the object from its start and stopping at
    // its member; the other constructor reads all members first. For an answer's envelope: the
    // payload after its members is not passed over.
    struct OneByOne {};
    JsonFields(const JsonValue& value, const char* record, OneByOne);

    bool has(JsonKey key) const; // present and not null

    qint64 requiredInteger(JsonKey key) const;
    int requiredInt(JsonKey key) const;
    std::optional<int> optionalInt(JsonKey key) const;
    int intOr(JsonKey key, int absent) const;

    QString requiredText(JsonKey key) const;
    QString textOrEmpty(JsonKey key) const;
    std::optional<QString> optionalText(JsonKey key) const;

    // "Real from text": a number, or text that reads as a decimal number.
    double requiredReal(JsonKey key) const;
    std::optional<double> optionalReal(JsonKey key) const;      // absent/null none, else must read
    std::optional<double> realOrNone(JsonKey key) const;        // none whenever it does not read
    std::optional<double> optionalPlainReal(JsonKey key) const; // a JSON number, not text

    bool requiredBool(JsonKey key) const;
    std::optional<bool> optionalBool(JsonKey key) const;
    bool boolOr(JsonKey key, bool absent) const;

    // Members some records check but do not keep.
    void validateText(JsonKey key) const;
    void validateOptionalText(JsonKey key) const;
    void validateInt(JsonKey key) const;
    void validateOptionalInt(JsonKey key) const;
    void validateReal(JsonKey key) const;
    void validateOptionalReal(JsonKey key) const;
    void validateBool(JsonKey key) const;
    void validateOptionalBool(JsonKey key) const;

    // The member's value as it came; undefined when absent.
    QJsonValue raw(JsonKey key) const;
    JsonValue requiredValue(JsonKey key) const;
    std::optional<JsonValue> optionalValue(JsonKey key) const;

    // The record these members belong to, for the messages of readers kept elsewhere.
    const char* recordName() const { return record_; }

    template <class Record> Record record(JsonKey key) const { return Record::read(required(key)); }

    template <class Record> std::optional<Record> optionalRecord(JsonKey key) const
    {
        const JsonValue* value = present(key);
        return value ? std::optional<Record>(Record::read(*value)) : std::nullopt;
    }

    // A nested record shared with its equals in the same answer.
    template <class Record> std::shared_ptr<const Record> optionalShared(JsonKey key) const
    {
        const JsonValue* value = present(key);
        if (!value) {
            return nullptr;
        }
        if (auto known = SharingScope::knownRecord(typeid(Record), *value)) {
            // Moved, not copied: each copy of a shared record counts it up and down atomically.
            return std::static_pointer_cast<const Record>(std::move(known));
        }
        auto record = std::make_shared<const Record>(Record::read(*value));
        SharingScope::rememberRecord(typeid(Record), *value, record);
        return record;
    }

    template <class Record> QList<Record> list(JsonKey key) const { return readList<Record>(required(key), key.text); }

    template <class Record> std::optional<QList<Record>> optionalList(JsonKey key) const
    {
        const JsonValue* value = present(key);
        return value ? std::optional<QList<Record>>(readList<Record>(*value, key.text)) : std::nullopt;
    }

    template <class Record> QList<Record> listOrEmpty(JsonKey key) const
    {
        const JsonValue* value = present(key);
        return value ? readList<Record>(*value, key.text) : QList<Record>();
    }

    template <class Record> static QList<Record> readList(const JsonValue& value, const char* what)
    {
        requireArray(value, what);
        const SharingScope scope;
        QList<Record> records;
        // A long list is set aside once at its size: grown as it is read, a list of 100,000
        // records would be copied on the way and twice its size for a moment.
        if (const std::size_t count = value.countedElements()) {
            records.reserve(qsizetype(count));
        }
        value.forEachElement([&records](const JsonValue& element) { records.emplaceBack(ReadRecord<Record>{element}); });
        if (records.capacity() - records.size() > records.size() / 8) {
            records.squeeze();
        }
        return records;
    }

    [[noreturn]] void fail(JsonKey key, const char* expected) const;

private:
    // A record read where the list keeps it, once there is room: a product is several hundred
    // bytes, too many to be read beside a list of 100,000 and moved into it one by one.
    template <class Record> struct ReadRecord {
        const JsonValue& element;
        operator Record() const { return Record::read(element); }
    };

    static void requireArray(const JsonValue& value, const char* what);
    // The member, or null when absent; present: and not null.
    const JsonValue* lookup(JsonKey key) const;
    const JsonValue* present(JsonKey key) const;
    const JsonValue& required(JsonKey key) const;

    qint64 integerOf(const JsonValue& value, JsonKey key) const;
    int intOf(const JsonValue& value, JsonKey key) const;
    QString textOf(const JsonValue& value, JsonKey key) const;
    double realOf(const JsonValue& value, JsonKey key) const;
    bool boolOf(const JsonValue& value, JsonKey key) const;

    // The members in the order they came. Records read them in about that order, so a lookup
    // that starts after the previous hit finds its member at once.
    static constexpr std::size_t kKnownMembers = 24;
    std::array<std::string_view, kKnownMembers> keys_;
    // Storage for the values, left unset beyond count_: records are read by the hundred thousand.
    alignas(JsonValue) std::byte valueStorage_[kKnownMembers * sizeof(JsonValue)];
    JsonValue* values() const
    {
        return std::launder(reinterpret_cast<JsonValue*>(const_cast<std::byte*>(valueStorage_)));
    }
    std::size_t count_ = 0;
    // A bit for each byte a key of the arrays above begins with: a member the object does not
    // have (a record's optional ones) is mostly known absent without a look at its keys.
    std::array<std::uint64_t, 4> firstBytes_{};
    // All members are in the arrays above, and their keys compare as written.
    bool complete_ = true;
    mutable std::size_t cursor_ = 0;
    // A member found past the first kKnownMembers, or by its decoded key.
    mutable std::optional<JsonValue> fallback_;
    JsonValue object_;
    const char* record_;
};

// Reads a record from Qt's JSON with the record's one reader.
template <class Record> Record readFromQJson(const QJsonValue& json)
{
    const JsonDocument document = JsonDocument::fromQJson(json);
    return Record::read(document.root());
}
