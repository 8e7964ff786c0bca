#include "repository/json/json_fields.h"


#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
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
    // std::from_chars accepts a minus sign but no plus, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one finite number: " +12.50 " gives 12.5, while "12,5" stops at the
    // comma and is refused. The finite check is needed because from_chars also accepts "inf" and
    // "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Two keys of the same length, eight or four letters at a time, the last such piece overlapping
// the one before: a call to memcmp, or a loop over the letters, cost more than the comparing.
template <class Piece> bool samePiece(const char* a, const char* b)
{
    Piece left;
    Piece right;
    std::memcpy(&left, a, sizeof left);
    std::memcpy(&right, b, sizeof right);
    return left == right;
}

bool sameLetters(const char* a, const char* b, std::size_t size)
{
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            if (!samePiece<std::uint64_t>(a + at, b + at)) {
                return false;
            }
        }
        return samePiece<std::uint64_t>(a + size - 8, b + size - 8);
    }
    if (size >= 4) {
        return samePiece<std::uint32_t>(a, b) && samePiece<std::uint32_t>(a + size - 4, b + size - 4);
    }
    for (std::size_t at = 0; at < size; ++at) {
        if (a[at] != b[at]) {
            return false;
        }
    }
    return true;
}

// A number is taken as it is, a text only when all of it is a decimal, so 12.5 and "12.5" read
// alike. Anything else is none, and the caller decides whether that is an error.
std::optional<double> realFromValue(const JsonValue& value)
{
    if (const auto number = value.number()) {
        return number;
    }
    std::string scratch;
    if (const auto text = value.utf8(scratch)) {
        return decimalFromText(*text);
    }
    return std::nullopt;
}

} // namespace

namespace {

// A member's texts are judged over runs of this many: one in four must repeat for the member's
// texts to go on being looked up, or kept among the recent ones.
constexpr int kTextRun = 64;
// Texts not kept among the recent ones: after this many, a member is judged again.
constexpr int kRejudgeAfter = 4096;

} // namespace

struct SharingScope::Cache {
    struct Record {
        std::size_t hash = 0;
        const std::type_info* type = nullptr; // none: a free slot
        std::string_view source; // in the answer's text, which outlives the scope
        std::shared_ptr<const void> record;
    };
    // By a hash of the text's first member (an id, mostly): the rest is only compared. Open
    // addressing over a power of two: a hash table's division by its prime size was a good part
    // of each of the 200,000 look-ups a list of 100,000 products makes.
    std::vector<Record> records = std::vector<Record>(16);
    std::size_t recordsHeld = 0;

    const Record* findRecord(std::size_t hash, const std::type_info& type, std::string_view onwards) const
    {
        const std::size_t mask = records.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Record& slot = records[at];
            if (!slot.type) {
                return nullptr;
            }
            // A record's text ends where its braces close: text that starts with it is it.
            if (slot.hash == hash && *slot.type == type && onwards.substr(0, slot.source.size()) == slot.source) {
                return &slot;
            }
        }
    }

    void addRecord(Record record)
    {
        if ((recordsHeld + 1) * 2 > records.size()) {
            std::vector<Record> old(records.size() * 2);
            old.swap(records);
            recordsHeld = 0;
            for (Record& held : old) {
                if (held.type) {
                    place(std::move(held));
                }
            }
        }
        place(std::move(record));
    }

    void place(Record record)
    {
        const std::size_t mask = records.size() - 1;
        std::size_t at = record.hash & mask;
        while (records[at].type) {
            at = (at + 1) & mask;
        }
        records[at] = std::move(record);
        ++recordsHeld;
    }

    struct MemberTexts {
        const char* key;
        int looked = 0;
        int repeated = 0;
        bool sharing = true;
        // Whether the member's texts are kept among the recent ones, judged as sharing is.
        int kept = 0;
        int keptRepeated = 0;
        int notKept = 0;
        bool keeping = true;
    };
    // Whether each member's texts are worth looking up; few members, found by their key's address.
    std::vector<MemberTexts> members;
    // Texts by their JSON text, quotes included.
    std::unordered_map<std::string_view, QString> texts;

    // The last texts read of members whose texts another member of the same record tends to
    // repeat: a name that is the same in three languages, a display name that is one of them.
    // Too many and too unlike each other for the map above, and looked at before it.
    struct RecentText {
        std::string_view source;
        QString text;
        std::size_t member = 0;
    };
    std::array<RecentText, 4> recent;
    std::size_t nextRecent = 0;

    const QString* recentText(std::string_view source)
    {
        for (RecentText& entry : recent) {
            if (entry.source.size() == source.size() && entry.source == source) {
                ++members[entry.member].keptRepeated;
                return &entry.text;
            }
        }
        return nullptr;
    }

    void keepRecent(std::size_t index, std::string_view source, const QString& text)
    {
        MemberTexts& member = members[index];
        if (!member.keeping) {
            // Judged again now and then: a list's first records need not be like the rest.
            if (++member.notKept == kRejudgeAfter) {
                member.keeping = true;
                member.notKept = 0;
            }
            return;
        }
        recent[nextRecent] = RecentText{source, text, index};
        nextRecent = (nextRecent + 1) % recent.size();
        if (++member.kept == kTextRun) {
            member.keeping = member.keptRepeated * 4 >= member.kept;
            member.kept = member.keptRepeated = 0;
        }
    }

    // A hash of the text up to the end of its first member (FNV-1a), at most 32 characters.
    static std::size_t recordKey(const std::type_info& type, std::string_view sourceOnwards)
    {
        // The type by its address: its hash_code() hashes the type's name at every call.
        std::size_t hash = 14695981039346656037ull ^ std::hash<const void*>{}(&type);
        const std::size_t end = std::min<std::size_t>(sourceOnwards.size(), 32);
        for (std::size_t i = 0; i < end; ++i) {
            const char c = sourceOnwards[i];
            if (i > 0 && (c == ',' || c == '}')) {
                break;
            }
            hash = (hash ^ std::size_t(static_cast<unsigned char>(c))) * 1099511628211ull;
        }
        return hash;
    }

    std::size_t member(const char* key)
    {
        // Records read their members in the same order each time: the one after the last is the
        // one asked for, mostly.
        if (lastMember + 1 < members.size() && members[lastMember + 1].key == key) {
            return ++lastMember;
        }
        for (std::size_t index = 0; index < members.size(); ++index) {
            if (members[index].key == key) {
                return lastMember = index;
            }
        }
        members.push_back(MemberTexts{key});
        return lastMember = members.size() - 1;
    }
    std::size_t lastMember = 0;
};

namespace {

// Returns a reference so that the scope's constructor and destructor can set the pointer. Being
// per thread, it needs no lock, but a scope must end on the thread it began on.
SharingScope::Cache*& activeCache()
{
    thread_local SharingScope::Cache* cache = nullptr;
    return cache;
}

} // namespace

SharingScope::SharingScope()
{
    // A nested scope makes no cache of its own and shares the outer one's.
    if (!activeCache()) {
        cache_ = std::make_unique<Cache>();
        activeCache() = cache_.get();
    }
}

SharingScope::~SharingScope()
{
    // Only the owner clears the pointer: a nested scope ending must leave the outer cache in use,
    // and the owner's cache is freed right after this.
    if (cache_) {
        activeCache() = nullptr;
    }
}

std::shared_ptr<const void> SharingScope::knownRecord(const std::type_info& type, const JsonValue& value)
{
    Cache* cache = activeCache();
    if (!cache) {
        return nullptr;
    }
    const std::string_view onwards = value.sourceOnwards();
    const Cache::Record* known = cache->findRecord(Cache::recordKey(type, onwards), type, onwards);
    return known ? known->record : nullptr;
}

void SharingScope::rememberRecord(const std::type_info& type, const JsonValue& value, std::shared_ptr<const void> record)
{
    if (Cache* cache = activeCache()) {
        cache->addRecord(Cache::Record{Cache::recordKey(type, value.sourceOnwards()), &type, value.source(), std::move(record)});
    }
}

QString SharingScope::text(const char* key, const JsonValue& value)
{
    Cache* cache = activeCache();
    if (!cache) {
        return *value.text();
    }
    const std::string_view source = value.source();
    if (const QString* recent = cache->recentText(source)) {
        return *recent;
    }
    const std::size_t index = cache->member(key);
    QString text;
    Cache::MemberTexts& member = cache->members[index];
    if (!member.sharing) {
        text = *value.text();
    } else {
        if (const auto found = cache->texts.find(source); found != cache->texts.end()) {
            ++member.repeated;
            text = found->second;
        } else {
            text = *value.text();
            cache->texts.emplace(source, text);
        }
        if (++member.looked == kTextRun) {
            member.sharing = member.repeated * 4 >= member.looked;
            member.looked = member.repeated = 0;
        }
    }
    cache->keepRecent(index, source, text);
    return text;
}

JsonFields::JsonFields(const JsonValue& value, const char* record) : object_(value), record_(record)
{
    if (!value.isObject()) {
        throw JsonReadError(QStringLiteral("%1: expected an object").arg(QLatin1String(record)));
    }
    bool keysEscaped = false;
    const std::size_t total = value.writtenMembers(keys_.data(), values(), kKnownMembers, keysEscaped);
    count_ = std::min(total, kKnownMembers);
    complete_ = total <= kKnownMembers && !keysEscaped;
    for (std::size_t index = 0; index < count_; ++index) {
        const unsigned char first = keys_[index].empty() ? 0 : static_cast<unsigned char>(keys_[index].front());
        firstBytes_[first >> 6] |= std::uint64_t(1) << (first & 63);
    }
}

// Skips listing the members, for a reader that wants few of them, as Envelope::read does. With
// complete_ false, a key not in the table is searched for in the object.
JsonFields::JsonFields(const JsonValue& value, const char* record, OneByOne) : complete_(false), object_(value), record_(record)
{
    if (!value.isObject()) {
        throw JsonReadError(QStringLiteral("%1: expected an object").arg(QLatin1String(record)));
    }
}

const JsonValue* JsonFields::lookup(JsonKey key) const
{
    const unsigned char first = key.size == 0 ? 0 : static_cast<unsigned char>(key.text[0]);
    if (complete_ && (firstBytes_[first >> 6] >> (first & 63) & 1) == 0) {
        return nullptr;
    }
    std::size_t index = cursor_;
    for (std::size_t step = 0; step < count_; ++step, ++index) {
        if (index == count_) {
            index = 0;
        }
        // Lengths first: lookups are most of a record's reading, and most keys of a record differ
        // in length from the one asked for.
        const std::string_view written = keys_[index];
        if (written.size() == key.size && sameLetters(written.data(), key.text, key.size)) {
            cursor_ = index + 1;
            return &values()[index];
        }
    }
    if (complete_) {
        return nullptr;
    }
    fallback_ = object_.member(std::string_view(key.text, key.size));
    return fallback_ ? &*fallback_ : nullptr;
}

const JsonValue* JsonFields::present(JsonKey key) const
{
    const JsonValue* value = lookup(key);
    return value && !value->isNull() ? value : nullptr;
}

const JsonValue& JsonFields::required(JsonKey key) const
{
    const JsonValue* value = present(key);
    if (!value) {
        fail(key, "present");
    }
    return *value;
}

void JsonFields::fail(JsonKey key, const char* expected) const
{
    throw JsonReadError(QStringLiteral("%1: \"%2\" must be %3")
                            .arg(QLatin1String(record_), QLatin1String(key.text, qsizetype(key.size)), QLatin1String(expected)));
}

void JsonFields::requireArray(const JsonValue& value, const char* what)
{
    if (!value.isArray()) {
        throw JsonReadError(QStringLiteral("\"%1\" must be a list").arg(QLatin1String(what)));
    }
}

std::optional<JsonValue> JsonFields::optionalValue(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? std::optional<JsonValue>(*value) : std::nullopt;
}

JsonValue JsonFields::requiredValue(JsonKey key) const
{
    return required(key);
}

bool JsonFields::has(JsonKey key) const
{
    return present(key) != nullptr;
}

qint64 JsonFields::integerOf(const JsonValue& value, JsonKey key) const
{
    const auto integer = value.integer();
    if (!integer) {
        fail(key, "an integer");
    }
    return *integer;
}

int JsonFields::intOf(const JsonValue& value, JsonKey key) const
{
    const qint64 integer = integerOf(value, key);
    if (integer < std::numeric_limits<int>::min() || integer > std::numeric_limits<int>::max()) {
        fail(key, "a 32-bit integer");
    }
    return int(integer);
}

QString JsonFields::textOf(const JsonValue& value, JsonKey key) const
{
    if (!value.isText()) {
        fail(key, "text");
    }
    return SharingScope::text(key.text, value);
}

double JsonFields::realOf(const JsonValue& value, JsonKey key) const
{
    const auto real = realFromValue(value);
    if (!real) {
        fail(key, "a number or the text of one");
    }
    return *real;
}

bool JsonFields::boolOf(const JsonValue& value, JsonKey key) const
{
    const auto boolean = value.boolean();
    if (!boolean) {
        fail(key, "true or false");
    }
    return *boolean;
}

qint64 JsonFields::requiredInteger(JsonKey key) const
{
    return integerOf(required(key), key);
}

int JsonFields::requiredInt(JsonKey key) const
{
    return intOf(required(key), key);
}

std::optional<int> JsonFields::optionalInt(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? std::optional<int>(intOf(*value, key)) : std::nullopt;
}

int JsonFields::intOr(JsonKey key, int absent) const
{
    return optionalInt(key).value_or(absent);
}

QString JsonFields::requiredText(JsonKey key) const
{
    return textOf(required(key), key);
}

std::optional<QString> JsonFields::optionalText(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? std::optional<QString>(textOf(*value, key)) : std::nullopt;
}

QString JsonFields::textOrEmpty(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? textOf(*value, key) : QString();
}

double JsonFields::requiredReal(JsonKey key) const
{
    return realOf(required(key), key);
}

std::optional<double> JsonFields::optionalReal(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? std::optional<double>(realOf(*value, key)) : std::nullopt;
}

std::optional<double> JsonFields::realOrNone(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? realFromValue(*value) : std::nullopt;
}

std::optional<double> JsonFields::optionalPlainReal(JsonKey key) const
{
    const JsonValue* value = present(key);
    if (!value) {
        return std::nullopt;
    }
    const auto number = value->number();
    if (!number) {
        fail(key, "a number");
    }
    return number;
}

bool JsonFields::requiredBool(JsonKey key) const
{
    return boolOf(required(key), key);
}

std::optional<bool> JsonFields::optionalBool(JsonKey key) const
{
    const JsonValue* value = present(key);
    return value ? std::optional<bool>(boolOf(*value, key)) : std::nullopt;
}

bool JsonFields::boolOr(JsonKey key, bool absent) const
{
    return optionalBool(key).value_or(absent);
}

void JsonFields::validateText(JsonKey key) const
{
    requiredText(key);
}

void JsonFields::validateOptionalText(JsonKey key) const
{
    optionalText(key);
}

void JsonFields::validateInt(JsonKey key) const
{
    requiredInteger(key);
}

void JsonFields::validateOptionalInt(JsonKey key) const
{
    if (const JsonValue* value = present(key)) {
        integerOf(*value, key);
    }
}

void JsonFields::validateReal(JsonKey key) const
{
    requiredReal(key);
}

void JsonFields::validateOptionalReal(JsonKey key) const
{
    optionalReal(key);
}

void JsonFields::validateBool(JsonKey key) const
{
    requiredBool(key);
}

void JsonFields::validateOptionalBool(JsonKey key) const
{
    optionalBool(key);
}

QJsonValue JsonFields::raw(JsonKey key) const
{
    const JsonValue* value = lookup(key);
    return value ? value->toQJsonValue() : QJsonValue(QJsonValue::Undefined);
}
