#include "repository/json/json_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <cstring>
#include <type_traits>
#include <vector>

namespace dom = simdjson::dom;

static_assert(sizeof(dom::element) == 16 && std::is_trivially_copyable_v<dom::element>,
              "JsonValue keeps simdjson's element in 16 bytes of raw storage");

namespace {

dom::element elementOf(const std::byte* storage)
{
    dom::element element;
    std::memcpy(static_cast<void*>(&element), storage, sizeof element);
    return element;
}

void store(std::byte* storage, const dom::element& element)
{
    std::memcpy(storage, static_cast<const void*>(&element), sizeof element);
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

JsonValue::JsonValue()
{
    store(element_, dom::element());
}

JsonValue::Kind JsonValue::kind() const
{
    switch (elementOf(element_).type()) {
    case dom::element_type::NULL_VALUE:
        return Kind::Null;
    case dom::element_type::BOOL:
        return Kind::Bool;
    case dom::element_type::INT64:
    case dom::element_type::UINT64:
        return Kind::Integer;
    case dom::element_type::DOUBLE:
        return Kind::Real;
    case dom::element_type::STRING:
        return Kind::Text;
    case dom::element_type::ARRAY:
        return Kind::Array;
    case dom::element_type::OBJECT:
        return Kind::Object;
    }
    return Kind::Null;
}

std::optional<qint64> JsonValue::integer() const
{
    int64_t value = 0;
    if (elementOf(element_).get_int64().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return qint64(value);
}

std::optional<double> JsonValue::number() const
{
    const dom::element element = elementOf(element_);
    if (!element.is_number()) {
        return std::nullopt;
    }
    double value = 0;
    if (element.get_double().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> JsonValue::boolean() const
{
    bool value = false;
    if (elementOf(element_).get_bool().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string_view> JsonValue::utf8() const
{
    std::string_view value;
    if (elementOf(element_).get_string().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return value;
}

std::optional<QString> JsonValue::text() const
{
    const auto value = utf8();
    if (!value) {
        return std::nullopt;
    }
    return fromUtf8(*value);
}

std::optional<JsonValue> JsonValue::member(std::string_view key) const
{
    dom::object object;
    if (elementOf(element_).get_object().get(object) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    dom::element found;
    if (object.at_key(key).get(found) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    JsonValue value;
    store(value.element_, found);
    return value;
}

void JsonValue::forEachMember(const std::function<void(std::string_view, const JsonValue&)>& visit) const
{
    dom::object object;
    if (elementOf(element_).get_object().get(object) != simdjson::SUCCESS) {
        return;
    }
    for (const dom::key_value_pair field : object) {
        JsonValue value;
        store(value.element_, field.value);
        visit(field.key, value);
    }
}

std::size_t JsonValue::members(std::string_view* keys, JsonValue* values, std::size_t capacity) const
{
    dom::object object;
    if (elementOf(element_).get_object().get(object) != simdjson::SUCCESS) {
        return 0;
    }
    std::size_t count = 0;
    for (const dom::key_value_pair field : object) {
        if (count < capacity) {
            keys[count] = field.key;
            store(values[count].element_, field.value);
        }
        ++count;
    }
    return count;
}

std::size_t JsonValue::size() const
{
    dom::array array;
    if (elementOf(element_).get_array().get(array) != simdjson::SUCCESS) {
        return 0;
    }
    return array.size();
}

void JsonValue::forEachElement(const std::function<void(const JsonValue&)>& visit) const
{
    dom::array array;
    if (elementOf(element_).get_array().get(array) != simdjson::SUCCESS) {
        return;
    }
    for (const dom::element element : array) {
        JsonValue value;
        store(value.element_, element);
        visit(value);
    }
}

bool JsonValue::sameAs(const JsonValue& other) const
{
    const dom::element a = elementOf(element_);
    const dom::element b = elementOf(other.element_);
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case dom::element_type::NULL_VALUE:
        return true;
    case dom::element_type::BOOL:
        return a.get_bool().value_unsafe() == b.get_bool().value_unsafe();
    case dom::element_type::INT64:
        return a.get_int64().value_unsafe() == b.get_int64().value_unsafe();
    case dom::element_type::UINT64:
        return a.get_uint64().value_unsafe() == b.get_uint64().value_unsafe();
    case dom::element_type::DOUBLE:
        return a.get_double().value_unsafe() == b.get_double().value_unsafe();
    case dom::element_type::STRING:
        return a.get_string().value_unsafe() == b.get_string().value_unsafe();
    case dom::element_type::ARRAY: {
        const dom::array left = a.get_array().value_unsafe();
        const dom::array right = b.get_array().value_unsafe();
        auto l = left.begin();
        auto r = right.begin();
        for (; l != left.end() && r != right.end(); ++l, ++r) {
            JsonValue x;
            JsonValue y;
            store(x.element_, *l);
            store(y.element_, *r);
            if (!x.sameAs(y)) {
                return false;
            }
        }
        return l == left.end() && r == right.end();
    }
    case dom::element_type::OBJECT: {
        const dom::object left = a.get_object().value_unsafe();
        const dom::object right = b.get_object().value_unsafe();
        auto l = left.begin();
        auto r = right.begin();
        for (; l != left.end() && r != right.end(); ++l, ++r) {
            if (l.key() != r.key()) {
                return false;
            }
            JsonValue x;
            JsonValue y;
            store(x.element_, l.value());
            store(y.element_, r.value());
            if (!x.sameAs(y)) {
                return false;
            }
        }
        return l == left.end() && r == right.end();
    }
    }
    return false;
}

QJsonValue JsonValue::toQJsonValue() const
{
    switch (kind()) {
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::Bool:
        return *boolean();
    case Kind::Integer:
        if (const auto value = integer()) {
            return *value;
        }
        return *number();
    case Kind::Real:
        return *number();
    case Kind::Text:
        return *text();
    case Kind::Array: {
        QJsonArray array;
        forEachElement([&array](const JsonValue& element) { array.append(element.toQJsonValue()); });
        return array;
    }
    case Kind::Object: {
        QJsonObject object;
        forEachMember([&object](std::string_view key, const JsonValue& value) {
            object.insert(fromUtf8(key), value.toQJsonValue());
        });
        return object;
    }
    }
    return QJsonValue(QJsonValue::Null);
}

QByteArray JsonValue::toBytes() const
{
    const std::string text = simdjson::minify(elementOf(element_));
    return QByteArray(text.data(), qsizetype(text.size()));
}

namespace {

// A parser keeps its buffers between documents. Fresh buffers for a catalog of tens of megabytes
// cost more in page faults than the parse itself, so finished documents hand their parser back
// here for the next answer. Two are kept: an answer read while another is still open gets its own.
// The pool is the thread's: big answers are read on the reading worker, whose pool goes with the
// thread when it has been idle a while (see AnswerReading), and their buffers with it.
class ParserPool {
public:
    std::unique_ptr<dom::parser> take()
    {
        if (free_.empty()) {
            return std::make_unique<dom::parser>();
        }
        auto parser = std::move(free_.back());
        free_.pop_back();
        return parser;
    }

    void giveBack(std::unique_ptr<dom::parser> parser)
    {
        if (parser && free_.size() < 2) {
            free_.push_back(std::move(parser));
        }
    }

private:
    std::vector<std::unique_ptr<dom::parser>> free_;
};

ParserPool& parserPool()
{
    thread_local ParserPool pool;
    return pool;
}

} // namespace

struct JsonDocument::Impl {
    std::unique_ptr<dom::parser> parser = parserPool().take();
    dom::element root;

    ~Impl() { parserPool().giveBack(std::move(parser)); }
};

JsonDocument::JsonDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

std::optional<JsonDocument> JsonDocument::parse(const QByteArray& text, QString* error)
{
    auto impl = std::make_unique<Impl>();
    // The parser reads a little past the end; with enough spare capacity the text is read in
    // place, otherwise simdjson copies it into a padded buffer.
    const bool padded = text.capacity() - text.size() >= qsizetype(simdjson::SIMDJSON_PADDING);
    const auto code = impl->parser->parse(text.constData(), std::size_t(text.size()), !padded).get(impl->root);
    if (code != simdjson::SUCCESS) {
        if (error) {
            *error = QString::fromLatin1(simdjson::error_message(code));
        }
        return std::nullopt;
    }
    return JsonDocument(std::move(impl));
}

JsonDocument JsonDocument::fromQJson(const QJsonValue& value)
{
    // QJsonDocument wraps only objects and arrays; a lone scalar is read through a one-element
    // array and unwrapped.
    QByteArray text;
    if (value.isObject()) {
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    } else if (value.isArray()) {
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    } else {
        text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        auto document = parse(text);
        Q_ASSERT(document);
        dom::array array;
        [[maybe_unused]] const auto code = document->impl_->root.get_array().get(array);
        document->impl_->root = array.at(0).value_unsafe();
        return std::move(*document);
    }
    auto document = parse(text);
    Q_ASSERT(document);
    return std::move(*document);
}

JsonValue JsonDocument::root() const
{
    JsonValue value;
    store(value.element_, impl_->root);
    return value;
}
