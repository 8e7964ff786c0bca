#include "repository/json/json_value.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <cstring>
#include <type_traits>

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

}  // namespace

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

struct JsonDocument::Impl {
    dom::parser parser;
    dom::element root;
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
    const auto code = impl->parser.parse(text.constData(), std::size_t(text.size()), !padded).get(impl->root);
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
