#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>
#include <variant>

// The id of a record as the servers give it: most records are numbered, users carry a uuid text,
// and a fast-access button not stored yet has none. An id goes back in the form it came in: a
// number as a JSON number and in a path as its digits, a text as a string.
class RecordId {
public:
    // None.
    RecordId() = default;
    RecordId(int id) : value_(id) {}
    // An empty text is none.
    RecordId(const QString& id);
    template <class Id> RecordId(const std::optional<Id>& id) : RecordId(id ? RecordId(*id) : RecordId()) {}

    // A JSON number that is a whole int is a number, a non-empty string a text, anything else none.
    static RecordId fromJson(const QJsonValue& value);
    // A route segment: digits written as a number writes them are a number, other text a text.
    static RecordId fromText(const QString& text);

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    explicit operator bool() const { return !isNone(); }
    // The number, or none for a text or no id.
    std::optional<int> number() const;
    // As a route segment or a table cell shows it; empty for none.
    QString toString() const;
    // Null for none.
    QJsonValue toJson() const;

    // A number never equals a text, even one of the same digits.
    bool operator==(const RecordId&) const = default;

private:
    std::variant<std::monostate, int, QString> value_;
};
