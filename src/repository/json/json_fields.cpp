#include "repository/json/json_fields.h"


#include <QLocale>

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Decimal text as the servers write it: optional blanks around, a point as the separator.
std::optional<double> decimalFromText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> realFromValue(const JsonValue& value)
{
    if (const auto number = value.number()) {
        return number;
    }
    if (const auto text = value.utf8()) {
        return decimalFromText(*text);
    }
    return std::nullopt;
}

} // namespace

struct SharedRecordScope::Cache {
    struct Entry {
        JsonValue source;
        std::shared_ptr<const void> record;
    };
    struct Key {
        std::type_index type;
        qint64 id;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return key.type.hash_code() ^ std::hash<qint64>()(key.id); }
    };
    std::unordered_map<Key, std::vector<Entry>, KeyHash> entries;
};

namespace {

SharedRecordScope::Cache*& activeCache()
{
    thread_local SharedRecordScope::Cache* cache = nullptr;
    return cache;
}

// Only records with an integer id are shared; the id narrows the candidates to compare.
std::optional<qint64> idOf(const JsonValue& value)
{
    const auto id = value.member("id");
    return id ? id->integer() : std::nullopt;
}

} // namespace

SharedRecordScope::SharedRecordScope()
{
    if (!activeCache()) {
        cache_ = std::make_unique<Cache>();
        activeCache() = cache_.get();
    }
}

SharedRecordScope::~SharedRecordScope()
{
    if (cache_) {
        activeCache() = nullptr;
    }
}

std::shared_ptr<const void> SharedRecordScope::find(std::type_index type, const JsonValue& value)
{
    Cache* cache = activeCache();
    const auto id = idOf(value);
    if (!cache || !id) {
        return nullptr;
    }
    const auto found = cache->entries.find(Cache::Key{type, *id});
    if (found == cache->entries.end()) {
        return nullptr;
    }
    for (const Cache::Entry& entry : found->second) {
        if (entry.source.sameAs(value)) {
            return entry.record;
        }
    }
    return nullptr;
}

void SharedRecordScope::remember(std::type_index type, const JsonValue& value, std::shared_ptr<const void> record)
{
    Cache* cache = activeCache();
    const auto id = idOf(value);
    if (cache && id) {
        cache->entries[Cache::Key{type, *id}].push_back(Cache::Entry{value, std::move(record)});
    }
}

JsonFields::JsonFields(const JsonValue& value, const char* record) : object_(value), record_(record)
{
    if (!value.isObject()) {
        throw JsonReadError(QStringLiteral("%1: expected an object").arg(QLatin1String(record)));
    }
    const std::size_t total = value.members(keys_.data(), values_.data(), kKnownMembers);
    count_ = std::min(total, kKnownMembers);
    complete_ = total <= kKnownMembers;
}

std::optional<JsonValue> JsonFields::lookup(std::string_view key) const
{
    for (std::size_t step = 0; step < count_; ++step) {
        const std::size_t index = (cursor_ + step) % count_;
        if (keys_[index] == key) {
            cursor_ = index + 1;
            return values_[index];
        }
    }
    return complete_ ? std::nullopt : object_.member(key);
}

void JsonFields::fail(const char* key, const char* expected) const
{
    throw JsonReadError(QStringLiteral("%1: \"%2\" must be %3")
                            .arg(QLatin1String(record_), QLatin1String(key), QLatin1String(expected)));
}

void JsonFields::requireArray(const JsonValue& value, const char* what)
{
    if (!value.isArray()) {
        throw JsonReadError(QStringLiteral("\"%1\" must be a list").arg(QLatin1String(what)));
    }
}

std::optional<JsonValue> JsonFields::optionalValue(const char* key) const
{
    auto value = lookup(key);
    if (!value || value->isNull()) {
        return std::nullopt;
    }
    return value;
}

JsonValue JsonFields::requiredValue(const char* key) const
{
    auto value = optionalValue(key);
    if (!value) {
        fail(key, "present");
    }
    return *value;
}

bool JsonFields::has(const char* key) const
{
    return optionalValue(key).has_value();
}

qint64 JsonFields::requiredInteger(const char* key) const
{
    const auto value = requiredValue(key).integer();
    if (!value) {
        fail(key, "an integer");
    }
    return *value;
}

int JsonFields::requiredInt(const char* key) const
{
    const qint64 value = requiredInteger(key);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        fail(key, "a 32-bit integer");
    }
    return int(value);
}

std::optional<int> JsonFields::optionalInt(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    return requiredInt(key);
}

int JsonFields::intOr(const char* key, int absent) const
{
    return optionalInt(key).value_or(absent);
}

QString JsonFields::requiredText(const char* key) const
{
    auto value = requiredValue(key).text();
    if (!value) {
        fail(key, "text");
    }
    return *value;
}

std::optional<QString> JsonFields::optionalText(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    return requiredText(key);
}

QString JsonFields::textOrEmpty(const char* key) const
{
    return optionalText(key).value_or(QString());
}

double JsonFields::requiredReal(const char* key) const
{
    const auto value = realFromValue(requiredValue(key));
    if (!value) {
        fail(key, "a number or the text of one");
    }
    return *value;
}

std::optional<double> JsonFields::optionalReal(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    return requiredReal(key);
}

std::optional<double> JsonFields::realOrNone(const char* key) const
{
    const auto value = optionalValue(key);
    return value ? realFromValue(*value) : std::nullopt;
}

std::optional<double> JsonFields::optionalPlainReal(const char* key) const
{
    const auto value = optionalValue(key);
    if (!value) {
        return std::nullopt;
    }
    const auto number = value->number();
    if (!number) {
        fail(key, "a number");
    }
    return number;
}

bool JsonFields::requiredBool(const char* key) const
{
    const auto value = requiredValue(key).boolean();
    if (!value) {
        fail(key, "true or false");
    }
    return *value;
}

std::optional<bool> JsonFields::optionalBool(const char* key) const
{
    if (!has(key)) {
        return std::nullopt;
    }
    return requiredBool(key);
}

bool JsonFields::boolOr(const char* key, bool absent) const
{
    return optionalBool(key).value_or(absent);
}

void JsonFields::validateText(const char* key) const
{
    requiredText(key);
}

void JsonFields::validateOptionalText(const char* key) const
{
    optionalText(key);
}

void JsonFields::validateInt(const char* key) const
{
    requiredInteger(key);
}

void JsonFields::validateOptionalInt(const char* key) const
{
    if (has(key)) {
        requiredInteger(key);
    }
}

void JsonFields::validateReal(const char* key) const
{
    requiredReal(key);
}

void JsonFields::validateOptionalReal(const char* key) const
{
    optionalReal(key);
}

void JsonFields::validateBool(const char* key) const
{
    requiredBool(key);
}

void JsonFields::validateOptionalBool(const char* key) const
{
    optionalBool(key);
}

QJsonValue JsonFields::raw(const char* key) const
{
    const auto value = lookup(key);
    return value ? value->toQJsonValue() : QJsonValue(QJsonValue::Undefined);
}
