#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct JsonDocumentState;

// A read-only view of one value inside a parsed JsonDocument, valid while that document lives.
//
// Every reader of the program (server answers, stored rows, tests) goes through this one view.
// It reads the text where it lies, with simdjson's On-Demand front end: the parser indexes the
// text and builds no tree, so a catalog of tens of megabytes is read in milliseconds with little
// memory beside the text itself. Objects and arrays are walked when asked for; texts are decoded
// when read. Parts of a document that are never read are checked only as far as passing over
// them needs: an error found while walking throws JsonReadError ("not JSON"), as a record rule
// that fails does.
//
// simdjson's header is heavy, so it stays in the .cpp; the view keeps its cursor in raw storage.
class JsonValue {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    // A null of no document.
    JsonValue();

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isText() const { return kind_ == Kind::Text; }

    // Each gives none when the value is of another kind.
    std::optional<qint64> integer() const;
    std::optional<double> number() const; // integers too
    std::optional<bool> boolean() const;
    std::optional<QString> text() const;
    // The text in UTF-8: a view of the document where it has no escapes, else decoded into scratch.
    std::optional<std::string_view> utf8(std::string& scratch) const;

    // Object members; none when absent or when this is not an object.
    std::optional<JsonValue> member(std::string_view key) const;
    void forEachMember(const std::function<void(std::string_view key, const JsonValue& value)>& visit) const;

    // Copies up to capacity members in order into keys and values, keys as written: between their
    // quotes, escapes left as they are (keysEscaped tells whether any has one). Gives how many
    // members the object has, none when this is not an object. For readers that look members up
    // by plain keys; values may be storage not yet holding values.
    std::size_t writtenMembers(std::string_view* keys, JsonValue* values, std::size_t capacity,
                               bool& keysEscaped) const;

    // Array elements in order, each visited as the walk reaches it; nothing when this is not an
    // array. A visit reads the element it is given and what lies inside it, nothing else: the
    // walk goes on from where that reading left simdjson's cursor.
    void forEachElement(const std::function<void(const JsonValue& element)>& visit) const;
    // How many elements a long array has (a thousand or more), counted when the document was
    // parsed; 0 for a shorter one, or when this is not an array.
    std::size_t countedElements() const;

    // The value's JSON text as it stands in the document, blanks around it left out. Two values
    // with the same text are the same value. An object's or an array's is found by passing over it.
    std::string_view source() const
    {
        // A scalar's text is known from where it was found; an object's or an array's is passed over.
        if (document_ && kind_ != Kind::Object && kind_ != Kind::Array) {
            return std::string_view(start_, size_);
        }
        return walkedSource();
    }
    // The document's text from the value's first character to the end: a value whose text is
    // known begins here when this starts with it, found without passing over anything.
    std::string_view sourceOnwards() const;

    // The value as Qt's JSON, for the few members the program keeps as they came.
    QJsonValue toQJsonValue() const;

private:
    std::string_view walkedSource() const;

    friend struct JsonDocumentState;
    friend class JsonDocument;

    JsonDocumentState* document_ = nullptr;
    const char* start_ = nullptr; // the value's first character in the document's text
    alignas(8) std::byte cursor_[24]{}; // simdjson's On-Demand value, object or array
    std::uint32_t size_ = 0; // a scalar's length in the text
    Kind kind_ = Kind::Null;
    std::uint16_t depth_ = 0;
};

// A parsed JSON text. Owns the text and the parser's index that every JsonValue of it reads.
class JsonDocument {
public:
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    // None when the text is not JSON; error (optional) gets the parser's reason. The text is
    // shared, not copied, when it has room after its end for the parser to read past it.
    static std::optional<JsonDocument> parse(const QByteArray& text, QString* error = nullptr);
    // Qt's JSON goes through its text: the small, rare values read this way do not need speed,
    // and the program keeps one reader per record.
    static JsonDocument fromQJson(const QJsonValue& value);

    JsonValue root() const;

    // Lets go of the parsers this thread keeps for its next documents. Their index is four times
    // the longest text they read: kept after a catalog, they would hold hundreds of megabytes.
    static void releaseKeptParsers();

private:
    explicit JsonDocument(std::unique_ptr<JsonDocumentState> state);
    static std::optional<JsonDocument> scalarDocument(const QByteArray& text, QString* error);
    std::unique_ptr<JsonDocumentState> state_;
};
