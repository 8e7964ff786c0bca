#pragma once

#include "repository/json/json_value.h"
#include "repository/models/json_read_error.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct Filial;

// The members of one JSON object as a record reader sees them. Each getter states the rule the
// record's table gives for its member; a member that breaks a rule throws JsonReadError, naming
// the record and the member, and so fails the reading of the whole answer.
//
// Missing and null are the same to every rule: a server that writes "x": null means "no x".
class JsonFields {
public:
    // Throws when value is not an object.
    JsonFields(const JsonValue& value, const char* record);

    bool has(const char* key) const;  // present and not null

    qint64 requiredInteger(const char* key) const;
    int requiredInt(const char* key) const;
    std::optional<int> optionalInt(const char* key) const;
    int intOr(const char* key, int absent) const;

    QString requiredText(const char* key) const;
    QString textOrEmpty(const char* key) const;
    std::optional<QString> optionalText(const char* key) const;

    // "Real from text": a number, or text that reads as a decimal number.
    double requiredReal(const char* key) const;
    std::optional<double> optionalReal(const char* key) const;  // absent/null none, else must read
    std::optional<double> realOrNone(const char* key) const;    // none whenever it does not read
    std::optional<double> optionalPlainReal(const char* key) const;  // a JSON number, not text

    bool requiredBool(const char* key) const;
    std::optional<bool> optionalBool(const char* key) const;
    bool boolOr(const char* key, bool absent) const;

    // Members some records check but do not keep.
    void validateText(const char* key) const;
    void validateOptionalText(const char* key) const;
    void validateInt(const char* key) const;
    void validateOptionalInt(const char* key) const;
    void validateReal(const char* key) const;
    void validateOptionalReal(const char* key) const;
    void validateBool(const char* key) const;
    void validateOptionalBool(const char* key) const;

    // The member's value as it came; undefined when absent.
    QJsonValue raw(const char* key) const;
    JsonValue requiredValue(const char* key) const;
    std::optional<JsonValue> optionalValue(const char* key) const;

    // "Branch by id": the branch of the loaded branch list with the member's id.
    Filial branchById(const char* key) const;

    template <class Record>
    Record record(const char* key) const
    {
        return Record::read(requiredValue(key));
    }

    template <class Record>
    std::optional<Record> optionalRecord(const char* key) const
    {
        const auto value = optionalValue(key);
        return value ? std::optional<Record>(Record::read(*value)) : std::nullopt;
    }

    template <class Record>
    QList<Record> list(const char* key) const
    {
        return readList<Record>(requiredValue(key), key);
    }

    template <class Record>
    std::optional<QList<Record>> optionalList(const char* key) const
    {
        const auto value = optionalValue(key);
        return value ? std::optional<QList<Record>>(readList<Record>(*value, key)) : std::nullopt;
    }

    template <class Record>
    QList<Record> listOrEmpty(const char* key) const
    {
        const auto value = optionalValue(key);
        return value ? readList<Record>(*value, key) : QList<Record>();
    }

    template <class Record>
    static QList<Record> readList(const JsonValue& value, const char* what)
    {
        requireArray(value, what);
        QList<Record> records;
        records.reserve(qsizetype(value.size()));
        value.forEachElement([&records](const JsonValue& element) { records.append(Record::read(element)); });
        return records;
    }

    [[noreturn]] void fail(const char* key, const char* expected) const;

private:
    static void requireArray(const JsonValue& value, const char* what);

    JsonValue object_;
    const char* record_;
};

// Reads a record from Qt's JSON with the record's one reader.
template <class Record>
Record readFromQJson(const QJsonValue& json)
{
    const JsonDocument document = JsonDocument::fromQJson(json);
    return Record::read(document.root());
}
