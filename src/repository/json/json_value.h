#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

// A read-only view of one value inside a parsed JsonDocument, valid while that document lives.
//
// Every reader of the program (server answers, stored rows, tests) goes through this one view.
// It sits over simdjson's DOM because big answers (a catalog of tens of thousands of products)
// must decode in milliseconds; the parser's header is heavy, so it stays in the .cpp and the
// view keeps simdjson's 16-byte element in raw storage.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    JsonValue();

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isText() const { return kind() == Kind::Text; }

    // Each gives none when the value is of another kind.
    std::optional<qint64> integer() const;
    std::optional<double> number() const; // integers too
    std::optional<bool> boolean() const;
    std::optional<QString> text() const;
    std::optional<std::string_view> utf8() const;

    // Object members; none when absent or when this is not an object.
    std::optional<JsonValue> member(std::string_view key) const;
    void forEachMember(const std::function<void(std::string_view key, const JsonValue& value)>& visit) const;
    // Copies up to capacity members in order into keys and values; gives how many the object has.
    std::size_t members(std::string_view* keys, JsonValue* values, std::size_t capacity) const;

    // Array elements in order; nothing when this is not an array.
    std::size_t size() const;
    void forEachElement(const std::function<void(const JsonValue& element)>& visit) const;

    // The same JSON: same kinds, values, and members in the same order.
    bool sameAs(const JsonValue& other) const;

    // The value as Qt's JSON, for the few members the program keeps as they came.
    QJsonValue toQJsonValue() const;
    // Compact JSON text of the value.
    QByteArray toBytes() const;

private:
    friend class JsonDocument;
    alignas(8) std::byte element_[16];
};

// A parsed JSON text. Owns the parser's buffers that every JsonValue of it points into.
class JsonDocument {
public:
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    // None when the text is not JSON; error (optional) gets the parser's reason.
    static std::optional<JsonDocument> parse(const QByteArray& text, QString* error = nullptr);
    // Qt's JSON goes through its text: the small, rare values read this way do not need speed,
    // and the program keeps one reader per record.
    static JsonDocument fromQJson(const QJsonValue& value);

    JsonValue root() const;

private:
    struct Impl;
    explicit JsonDocument(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};
