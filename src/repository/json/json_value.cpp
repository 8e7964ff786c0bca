#include "repository/json/json_value.h"

#include "repository/json/json_read_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <simdjson.h>

#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <type_traits>
#include <utility>
#include <vector>

namespace ondemand = simdjson::ondemand;

static_assert(sizeof(ondemand::value) <= 24 && std::is_trivially_copyable_v<ondemand::value> &&
                  sizeof(ondemand::object) <= 24 && std::is_trivially_copyable_v<ondemand::object> &&
                  sizeof(ondemand::array) <= 24 && std::is_trivially_copyable_v<ondemand::array>,
              "JsonValue keeps simdjson's cursor in 24 bytes of raw storage");

namespace {

// Deeper than this is no answer of ours; the parser's own bound is 1024.
constexpr std::uint16_t kMaxDepth = 1000;
// The most characters a number can have and still hold no more than nineteen digits.
constexpr std::uint32_t kLongestFastNumber = 19;

std::string_view trimmedRight(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether the brackets of the text pair up outside its strings, no deeper than kMaxDepth. The
// On-Demand front end passes over a value by counting brackets without checking their kinds: in a
// text where they do not pair, each walk of an object can run on past its end, and a few
// kilobytes of a broken answer kept the reader walking for minutes.
//
// The text is taken 64 bytes at a time as bit masks (a bit a byte) of its quotes, backslashes,
// brackets and commas: the escaped quotes are found from the runs of backslashes and the strings'
// insides from the quotes without a look at single bytes, so only the brackets outside strings, a
// few in a record, are taken one by one. A catalog of 50 MB costs a few milliseconds.
//
// On the way it counts the elements of the long arrays (the commas between one array's brackets,
// counted a stretch between brackets at a time): a list of 100,000 records is then set aside once,
// at its size, instead of guessed, grown and copied. `text` must be readable for 64 bytes past
// `size`.
class BracketCheck {
public:
    explicit BracketCheck(const char* text) : text_(text) {}

    bool pairUp(std::size_t size)
    {
        for (std::size_t at = 0; at < size; at += 64) {
            Marks marks = marksOf(text_ + at);
            if (size - at < 64) {
                const std::uint64_t inside = (std::uint64_t(1) << (size - at)) - 1;
                marks.quotes &= inside;
                marks.backslashes &= inside;
                marks.brackets &= inside;
                marks.commas &= inside;
            }
            const std::uint64_t quotes = marks.quotes & ~escaped(marks.backslashes);
            // A bit for each byte from a string's opening quote up to (not with) its closing one.
            const std::uint64_t inText = prefixXor(quotes) ^ inTextCarry_;
            inTextCarry_ = std::uint64_t(std::int64_t(inText) >> 63);
            // The commas not yet counted: those after the last bracket taken.
            std::uint64_t commas = marks.commas & ~inText;
            for (std::uint64_t brackets = marks.brackets & ~inText; brackets != 0; brackets &= brackets - 1) {
                const int bit = __builtin_ctzll(brackets);
                if (inArray_) {
                    countCommas(commas & ((std::uint64_t(1) << bit) - 1));
                }
                commas &= ~std::uint64_t(0) << bit;
                if (!take(text_[at + std::size_t(bit)], at + std::size_t(bit))) {
                    return false;
                }
            }
            if (inArray_) {
                countCommas(commas);
            }
        }
        return inTextCarry_ == 0 && open_.empty();
    }

    // The arrays of at least kCountedElements elements, by the offset of their '[' in the text.
    std::vector<std::pair<std::size_t, std::size_t>> takeCounts() { return std::move(counts_); }

    static constexpr std::size_t kCountedElements = 1024;

private:
    struct Marks {
        std::uint64_t quotes = 0;
        std::uint64_t backslashes = 0;
        std::uint64_t brackets = 0;
        std::uint64_t commas = 0;
    };

    struct Open {
        std::size_t offset = 0;
        std::uint32_t commas = 0;
        char bracket = 0;
    };

    static Marks marksOf(const char* block)
    {
        Marks marks;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        // '[' and ']' are '{' and '}' without the 0x20 bit.
        const __m128i lowerBit = _mm_set1_epi8(0x20);
        const __m128i openBrace = _mm_set1_epi8('{');
        const __m128i closeBrace = _mm_set1_epi8('}');
        const __m128i comma = _mm_set1_epi8(',');
        for (int part = 0; part < 4; ++part) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            const __m128i folded = _mm_or_si128(chunk, lowerBit);
            const int shift = 16 * part;
            marks.quotes |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote)))) << shift;
            marks.backslashes |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, backslash)))) << shift;
            marks.brackets |= std::uint64_t(unsigned(_mm_movemask_epi8(
                                  _mm_or_si128(_mm_cmpeq_epi8(folded, openBrace), _mm_cmpeq_epi8(folded, closeBrace)))))
                              << shift;
            marks.commas |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, comma)))) << shift;
        }
#else
        for (int i = 0; i < 64; ++i) {
            const char c = block[i];
            const std::uint64_t bit = std::uint64_t(1) << i;
            marks.quotes |= c == '"' ? bit : 0;
            marks.backslashes |= c == '\\' ? bit : 0;
            marks.brackets |= (c == '{' || c == '}' || c == '[' || c == ']') ? bit : 0;
            marks.commas |= c == ',' ? bit : 0;
        }
#endif
        return marks;
    }

    // Each bit the xor of itself and every bit below it.
    static std::uint64_t prefixXor(std::uint64_t bits)
    {
        bits ^= bits << 1;
        bits ^= bits << 2;
        bits ^= bits << 4;
        bits ^= bits << 8;
        bits ^= bits << 16;
        bits ^= bits << 32;
        return bits;
    }

    // The bytes escaped by a backslash: the one after a run of backslashes of odd length. A run
    // may begin in the block before; escapeCarry_ says whether its first byte is escaped.
    std::uint64_t escaped(std::uint64_t backslashes)
    {
        if (backslashes == 0) {
            return std::exchange(escapeCarry_, 0);
        }
        constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;
        // A backslash escaped by the block before escapes nothing itself.
        backslashes &= ~escapeCarry_;
        const std::uint64_t followsBackslash = (backslashes << 1) | escapeCarry_;
        const std::uint64_t oddRunStarts = backslashes & ~kEvenBits & ~followsBackslash;
        std::uint64_t runsFromEvenStarts = 0;
        escapeCarry_ = __builtin_add_overflow(oddRunStarts, backslashes, &runsFromEvenStarts) ? 1 : 0;
        // Adding a run's start to the run carries past its end: the bit past a run is set where
        // the run started on an odd bit, and xor with the even bits leaves the odd-length runs.
        return (kEvenBits ^ (runsFromEvenStarts << 1)) & followsBackslash;
    }

    // Commas outside strings between the innermost array's brackets: they part its elements.
    void countCommas(std::uint64_t commas) { open_.back().commas += bitCount(commas); }

    // Counted in registers: built for any x86-64, the compiler's own count is a library call,
    // made here for each bracket of a list.
    static std::uint32_t bitCount(std::uint64_t bits)
    {
        bits -= (bits >> 1) & 0x5555555555555555ULL;
        bits = (bits & 0x3333333333333333ULL) + ((bits >> 2) & 0x3333333333333333ULL);
        bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return std::uint32_t((bits * 0x0101010101010101ULL) >> 56);
    }

    // A bracket outside strings, in order; gives false once the brackets cannot pair.
    bool take(char c, std::size_t offset)
    {
        if (c == '{' || c == '[') {
            if (open_.size() >= kMaxDepth) {
                return false;
            }
            open_.push_back(Open{offset, 0, c});
            inArray_ = c == '[';
            return true;
        }
        if (open_.empty() || open_.back().bracket != (c == '}' ? '{' : '[')) {
            return false;
        }
        if (c == ']' && open_.back().commas + 1 >= kCountedElements) {
            counts_.emplace_back(open_.back().offset, std::size_t(open_.back().commas) + 1);
        }
        open_.pop_back();
        inArray_ = !open_.empty() && open_.back().bracket == '[';
        return true;
    }

    const char* text_;
    std::vector<Open> open_;
    std::vector<std::pair<std::size_t, std::size_t>> counts_;
    std::uint64_t inTextCarry_ = 0;
    std::uint64_t escapeCarry_ = 0;
    bool inArray_ = false; // the innermost bracket open is '['
};

std::string_view trimmed(std::string_view text)
{
    text = trimmedRight(text);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

bool hex4(std::string_view text, std::size_t at, std::uint32_t& value)
{
    if (at + 4 > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return false;
        }
        value = value * 16 + std::uint32_t(digit);
    }
    return true;
}

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// The text between a string's quotes with its escapes decoded; false when an escape is not
// JSON's (a surrogate must come paired). The parser has checked the bytes are UTF-8.
bool decodeEscapes(std::string_view in, std::string& out)
{
    out.clear();
    out.reserve(in.size());
    std::size_t at = 0;
    while (at < in.size()) {
        const std::size_t escape = in.find('\\', at);
        out.append(in.substr(at, escape == std::string_view::npos ? std::string_view::npos : escape - at));
        if (escape == std::string_view::npos) {
            break;
        }
        if (escape + 1 >= in.size()) {
            return false;
        }
        at = escape + 2;
        switch (in[escape + 1]) {
        case '"':
            out += '"';
            break;
        case '\\':
            out += '\\';
            break;
        case '/':
            out += '/';
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            std::uint32_t code = 0;
            if (!hex4(in, at, code)) {
                return false;
            }
            at += 4;
            if (code >= 0xDC00 && code <= 0xDFFF) {
                return false;
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                std::uint32_t low = 0;
                if (at + 6 > in.size() || in[at] != '\\' || in[at + 1] != 'u' || !hex4(in, at + 2, low) ||
                    low < 0xDC00 || low > 0xDFFF) {
                    return false;
                }
                at += 6;
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            appendUtf8(out, code);
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// Whether a key has an escape. Keys are short, and a record has a dozen: sixteen bytes are looked
// at a time, which the text's padding makes safe to read past its end.
bool hasBackslash(std::string_view text)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    for (std::size_t at = 0; at < text.size(); at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, backslash)));
        if (text.size() - at < 16) {
            found &= (1u << (text.size() - at)) - 1;
        }
        if (found != 0) {
            return true;
        }
    }
    return false;
#else
    return text.find('\\') != std::string_view::npos;
#endif
}

// Most texts (codes, barcodes, addresses, Latin names) are: eight bytes are looked at a time.
bool isAscii(const unsigned char* in, qsizetype size)
{
    qsizetype at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, in + at, 8);
        if ((bytes & 0x8080808080808080ULL) != 0) {
            return false;
        }
    }
    for (; at < size; ++at) {
        if ((in[at] & 0x80) != 0) {
            return false;
        }
    }
    return true;
}

// What a text between its quotes holds: escapes to decode, bytes past ASCII. Texts are read by the
// hundred thousand, most of them short: one pass, sixteen bytes at a time, which the document's
// padding makes safe to read past the text's end.
struct TextScan {
    bool escaped = false;
    bool ascii = true;
};

TextScan scanText(const char* text, qsizetype size)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    unsigned escapes = 0;
    unsigned high = 0;
    for (qsizetype at = 0; at < size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const unsigned inside = size - at >= 16 ? 0xFFFFu : (1u << (size - at)) - 1;
        escapes |= unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, backslash))) & inside;
        high |= unsigned(_mm_movemask_epi8(chunk)) & inside;
    }
    return TextScan{escapes != 0, high == 0};
#else
    return TextScan{std::memchr(text, '\\', std::size_t(size)) != nullptr,
                    isAscii(reinterpret_cast<const unsigned char*>(text), size)};
#endif
}

// UTF-8 the parser has checked, with characters past ASCII, in a string set aside at its length
// in UTF-16: Qt's conversion sets aside a character for each byte, nearly twice what a name in
// Cyrillic needs, for as long as the record lives. Whatever the bytes, nothing is written past
// what was set aside.
QString utf16OfUnicode(const char* utf8, qsizetype size)
{
    auto* in = reinterpret_cast<const unsigned char*>(utf8);
    // Qt's own conversion, which every other text of the program comes through, leaves out a byte
    // order mark that begins a text: so does this one.
    if (size >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) {
        in += 3;
        size -= 3;
    }
    qsizetype units = 0;
    for (qsizetype i = 0; i < size; ++i) {
        units += (in[i] & 0xC0) != 0x80 ? 1 : 0;
        units += in[i] >= 0xF0 ? 1 : 0; // a character past 0xFFFF takes a pair
    }
    QString text(units, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    char16_t* const end = out + units;
    qsizetype at = 0;
    while (at < size && out != end) {
        const std::uint32_t lead = in[at];
        const qsizetype length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (at + length > size) {
            break;
        }
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k) {
            code = (code << 6) | (in[at + k] & 0x3F);
        }
        at += length;
        if (code < 0x10000) {
            *out++ = char16_t(code);
        } else if (end - out >= 2) {
            code -= 0x10000;
            *out++ = char16_t(0xD800 + (code >> 10));
            *out++ = char16_t(0xDC00 + (code & 0x3FF));
        } else {
            break;
        }
    }
    text.truncate(qsizetype(out - reinterpret_cast<char16_t*>(text.data())));
    return text;
}

QString utf16Of(const char* utf8, qsizetype size)
{
    return isAscii(reinterpret_cast<const unsigned char*>(utf8), size) ? QString::fromLatin1(utf8, size)
                                                                       : utf16OfUnicode(utf8, size);
}

// A parser keeps its buffers between documents: fresh buffers cost more in page faults than the
// reading itself. Two are kept per thread, until the thread ends or lets them go (see
// JsonDocument::releaseKeptParsers).
class ParserPool {
public:
    std::unique_ptr<ondemand::parser> take()
    {
        if (free_.empty()) {
            return std::make_unique<ondemand::parser>();
        }
        auto parser = std::move(free_.back());
        free_.pop_back();
        return parser;
    }

    void giveBack(std::unique_ptr<ondemand::parser> parser)
    {
        if (parser && free_.size() < 2) {
            free_.push_back(std::move(parser));
        }
    }

    void clear() { free_.clear(); }

private:
    std::vector<std::unique_ptr<ondemand::parser>> free_;
};

ParserPool& parserPool()
{
    thread_local ParserPool pool;
    return pool;
}

} // namespace

// The parse behind a JsonDocument, and the walking every JsonValue of it does.
//
// simdjson's On-Demand cursor moves forward only, over one shared position. A view here may be
// read in any order, any number of times: a value keeps its own cursor, objects and arrays are
// walked from their start each time (the cursor is moved back there first), and a walk hands out
// what it found only once it is over, so nothing read meanwhile can move the position under it.
// Scalars are read where they lie and never move the position.
struct JsonDocumentState {
    struct Member {
        std::string_view key; // as written
        bool keyEscaped = false;
        JsonValue value;
    };

    QByteArray text;
    std::unique_ptr<ondemand::parser> parser = parserPool().take();
    ondemand::document document;
    JsonValue root;
    // A walk stopped by a malformed piece leaves simdjson's cursor unusable: no walk after it.
    bool broken = false;
    // The long arrays' element counts, by the offset of their '[' in the text.
    std::vector<std::pair<std::size_t, std::size_t>> countedArrays;

    ~JsonDocumentState() { parserPool().giveBack(std::move(parser)); }

    [[noreturn, gnu::cold, gnu::noinline]] void fail()
    {
        broken = true;
        throw JsonReadError(QStringLiteral("not JSON"));
    }

    template <class Cursor> static Cursor cursorOf(const JsonValue& value)
    {
        Cursor cursor;
        std::memcpy(static_cast<void*>(&cursor), value.cursor_, sizeof cursor);
        return cursor;
    }

    template <class Cursor> static void setCursor(JsonValue& value, const Cursor& cursor)
    {
        std::memcpy(value.cursor_, static_cast<const void*>(&cursor), sizeof cursor);
    }

    // Makes into the value at simdjson's cursor, kept so that it can be read later from anywhere.
    // An object or an array is entered at once (its start is what its own walks go back to); the
    // walk it belongs to then passes over the rest of it.
    void capture(JsonValue& into, ondemand::value& value, std::uint16_t depth)
    {
        std::string_view token = value.raw_json_token();
        if (token.empty()) {
            fail();
        }
        into.document_ = this;
        into.start_ = token.data();
        into.depth_ = depth;
        into.size_ = 0;
        switch (token.front()) {
        case '{': {
            ondemand::object object;
            if (depth >= kMaxDepth || value.get_object().get(object) != simdjson::SUCCESS) {
                fail();
            }
            setCursor(into, object);
            into.kind_ = JsonValue::Kind::Object;
            return;
        }
        case '[': {
            ondemand::array array;
            if (depth >= kMaxDepth || value.get_array().get(array) != simdjson::SUCCESS) {
                fail();
            }
            setCursor(into, array);
            into.kind_ = JsonValue::Kind::Array;
            return;
        }
        case '"':
            token = trimmedRight(token);
            if (token.size() < 2 || token.back() != '"') {
                fail();
            }
            into.kind_ = JsonValue::Kind::Text;
            break;
        case 't':
        case 'f':
            token = trimmedRight(token);
            if (token != "true" && token != "false") {
                fail();
            }
            into.kind_ = JsonValue::Kind::Bool;
            break;
        case 'n':
            token = trimmedRight(token);
            if (token != "null") {
                fail();
            }
            into.kind_ = JsonValue::Kind::Null;
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': {
            token = trimmedRight(token);
            into.kind_ = JsonValue::Kind::Integer;
            for (const char c : token) {
                if (c == '.' || c == 'e' || c == 'E') {
                    into.kind_ = JsonValue::Kind::Real;
                    break;
                }
            }
            break;
        }
        default:
            fail();
        }
        into.size_ = std::uint32_t(token.size());
        setCursor(into, value);
        // A text is passed over here rather than left to the walk: simdjson passes over a text it
        // was not asked for by taking it for a key when a colon follows, and in a broken answer
        // ("a":"1":"b":0) it then walks on past the object's end, again for every walk of every
        // object around it (seconds for 5 KB). Passed over, the colon is the error it is.
        if (into.kind_ == JsonValue::Kind::Text) {
            if (value.get_raw_json_string().error() != simdjson::SUCCESS) {
                fail();
            }
        }
    }

    // Walks an object's members from its start. Each value is made into slot() (a place the
    // caller keeps, or one reused), then visit(key as written, whether it has escapes, value)
    // gives false to stop.
    template <class Slot, class Visit> void walkMembers(const JsonValue& value, Slot&& slot, Visit&& visit)
    {
        if (broken) {
            fail();
        }
        auto object = cursorOf<ondemand::object>(value);
        bool any = false;
        if (object.reset().get(any) != simdjson::SUCCESS) {
            fail();
        }
        for (auto found : object) {
            if (found.error() != simdjson::SUCCESS) {
                fail();
            }
            ondemand::field& field = found.value_unsafe();
            const char* key = field.key().raw();
            JsonValue& member = slot();
            capture(member, field.value(), value.depth_ + 1);
            // The key ends at the quote before the colon that precedes its value: found backwards
            // from the value's first character, over blanks only.
            const char* end = member.start_ - 1;
            while (*end != ':') {
                --end;
            }
            --end;
            while (*end != '"') {
                --end;
            }
            const std::string_view written(key, std::size_t(end - key));
            if (!visit(written, hasBackslash(written), member)) {
                return;
            }
        }
    }

    template <class Visit> void walkMembers(const JsonValue& value, Visit&& visit)
    {
        JsonValue member;
        walkMembers(value, [&member]() -> JsonValue& { return member; }, std::forward<Visit>(visit));
    }

    void forEachElement(const JsonValue& value, const std::function<void(const JsonValue&)>& visit)
    {
        if (broken) {
            fail();
        }
        auto array = cursorOf<ondemand::array>(value);
        bool any = false;
        if (array.reset().get(any) != simdjson::SUCCESS) {
            fail();
        }
        JsonValue element;
        for (auto found : array) {
            if (found.error() != simdjson::SUCCESS) {
                fail();
            }
            capture(element, found.value_unsafe(), value.depth_ + 1);
            visit(element);
        }
    }

    std::string_view source(const JsonValue& value)
    {
        std::string_view text;
        simdjson::error_code code = simdjson::SUCCESS;
        if (value.kind_ == JsonValue::Kind::Object || value.kind_ == JsonValue::Kind::Array) {
            if (broken) {
                fail();
            }
            bool any = false;
            if (value.kind_ == JsonValue::Kind::Object) {
                auto object = cursorOf<ondemand::object>(value);
                code = object.reset().get(any);
                code = code ? code : object.raw_json().get(text);
            } else {
                auto array = cursorOf<ondemand::array>(value);
                code = array.reset().get(any);
                code = code ? code : array.raw_json().get(text);
            }
        } else {
            text = std::string_view(value.start_, value.size_);
        }
        if (code != simdjson::SUCCESS) {
            fail();
        }
        return trimmedRight(text);
    }

    // A key as the program compares it: decoded when it has escapes.
    std::string_view keyOf(std::string_view written, bool escaped, std::string& scratch)
    {
        if (!escaped) {
            return written;
        }
        if (!decodeEscapes(written, scratch)) {
            fail();
        }
        return scratch;
    }
};

JsonValue::JsonValue() = default;

std::optional<qint64> JsonValue::integer() const
{
    if (kind_ != Kind::Integer) {
        return std::nullopt;
    }
    int64_t value = 0;
    if (JsonDocumentState::cursorOf<ondemand::value>(*this).get_int64().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return qint64(value);
}

std::optional<double> JsonValue::number() const
{
    if (kind_ != Kind::Integer && kind_ != Kind::Real) {
        return std::nullopt;
    }
    double value = 0;
    if (JsonDocumentState::cursorOf<ondemand::value>(*this).get_double().get(value) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    // simdjson's On-Demand reading (3.0) gets a fraction of more than nineteen digits wrong
    // ("0.1234567890123456789012" reads as 0.0017): it still says whether the number is well
    // formed, and the value of such a long one is taken from the standard library, which rounds
    // it correctly. Short numbers, nearly all of them, stay on the fast path.
    if (size_ > kLongestFastNumber) {
        std::from_chars(start_, start_ + size_, value);
    }
    return value;
}

std::optional<bool> JsonValue::boolean() const
{
    if (kind_ != Kind::Bool) {
        return std::nullopt;
    }
    return *start_ == 't';
}

std::optional<std::string_view> JsonValue::utf8(std::string& scratch) const
{
    if (kind_ != Kind::Text) {
        return std::nullopt;
    }
    const std::string_view content(start_ + 1, size_ - 2);
    if (content.find('\\') == std::string_view::npos) {
        return content;
    }
    if (!decodeEscapes(content, scratch)) {
        document_->fail();
    }
    return std::string_view(scratch);
}

std::optional<QString> JsonValue::text() const
{
    if (kind_ != Kind::Text) {
        return std::nullopt;
    }
    const char* content = start_ + 1;
    const qsizetype size = qsizetype(size_) - 2;
    if (const TextScan scan = scanText(content, size); !scan.escaped) {
        return scan.ascii ? QString::fromLatin1(content, size) : utf16OfUnicode(content, size);
    }
    std::string scratch;
    const auto value = utf8(scratch);
    return utf16Of(value->data(), qsizetype(value->size()));
}

std::optional<JsonValue> JsonValue::member(std::string_view key) const
{
    if (kind_ != Kind::Object) {
        return std::nullopt;
    }
    std::optional<JsonValue> found;
    std::string scratch;
    document_->walkMembers(*this, [&](std::string_view written, bool escaped, const JsonValue& value) {
        if (document_->keyOf(written, escaped, scratch) != key) {
            return true;
        }
        found = value;
        return false;
    });
    return found;
}

void JsonValue::forEachMember(const std::function<void(std::string_view, const JsonValue&)>& visit) const
{
    if (kind_ != Kind::Object) {
        return;
    }
    // All members first: a visit may walk a member, which moves simdjson's cursor.
    std::vector<JsonDocumentState::Member> members;
    document_->walkMembers(*this, [&members](std::string_view written, bool escaped, const JsonValue& value) {
        members.push_back(JsonDocumentState::Member{written, escaped, value});
        return true;
    });
    std::string scratch;
    for (const JsonDocumentState::Member& member : members) {
        visit(document_->keyOf(member.key, member.keyEscaped, scratch), member.value);
    }
}

std::size_t JsonValue::writtenMembers(std::string_view* keys, JsonValue* values, std::size_t capacity,
                                      bool& keysEscaped) const
{
    keysEscaped = false;
    if (kind_ != Kind::Object) {
        return 0;
    }
    std::size_t count = 0;
    JsonValue beyond;
    document_->walkMembers(
        *this, [&]() -> JsonValue& { return count < capacity ? values[count] : beyond; },
        [&](std::string_view written, bool escaped, const JsonValue&) {
            if (count < capacity) {
                keys[count] = written;
            }
            keysEscaped |= escaped;
            ++count;
            return true;
        });
    return count;
}

void JsonValue::forEachElement(const std::function<void(const JsonValue&)>& visit) const
{
    if (kind_ == Kind::Array) {
        document_->forEachElement(*this, visit);
    }
}

std::size_t JsonValue::countedElements() const
{
    if (kind_ != Kind::Array) {
        return 0;
    }
    const std::size_t offset = std::size_t(start_ - document_->text.constData());
    for (const auto& [arrayOffset, count] : document_->countedArrays) {
        if (arrayOffset == offset) {
            return count;
        }
    }
    return 0;
}

std::string_view JsonValue::walkedSource() const
{
    if (!document_) {
        return "null";
    }
    return document_->source(*this);
}

std::string_view JsonValue::sourceOnwards() const
{
    if (!document_) {
        return "null";
    }
    const QByteArray& text = document_->text;
    return std::string_view(start_, std::size_t(text.constData() + text.size() - start_));
}

QJsonValue JsonValue::toQJsonValue() const
{
    switch (kind_) {
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::Bool:
        return *boolean();
    case Kind::Integer:
        if (const auto value = integer()) {
            return *value;
        }
        [[fallthrough]];
    case Kind::Real:
        if (const auto value = number()) {
            return *value;
        }
        document_->fail();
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
            object.insert(QString::fromUtf8(key.data(), qsizetype(key.size())), value.toQJsonValue());
        });
        return object;
    }
    }
    return QJsonValue(QJsonValue::Null);
}

JsonDocument::JsonDocument(std::unique_ptr<JsonDocumentState> state) : state_(std::move(state)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

namespace {

// A text with the room after its end that the parser reads into.
QByteArray padded(const QByteArray& text)
{
    if (text.capacity() - text.size() >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        return text;
    }
    QByteArray copy;
    copy.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
    copy.append(text);
    return copy;
}

} // namespace

std::optional<JsonDocument> JsonDocument::parse(const QByteArray& text, QString* error)
{
    auto state = std::make_unique<JsonDocumentState>();
    state->text = padded(text);
    auto code = state->parser
                    ->iterate(state->text.constData(), std::size_t(state->text.size()),
                              std::size_t(state->text.capacity()))
                    .get(state->document);
    ondemand::json_type type = ondemand::json_type::null;
    if (code == simdjson::SUCCESS) {
        code = state->document.type().get(type);
    }
    std::string_view token;
    if (code == simdjson::SUCCESS) {
        code = state->document.raw_json_token().get(token);
    }
    if (code == simdjson::SUCCESS) {
        BracketCheck brackets(state->text.constData());
        if (brackets.pairUp(std::size_t(state->text.size()))) {
            state->countedArrays = brackets.takeCounts();
        } else {
            code = simdjson::TAPE_ERROR;
        }
    }
    JsonValue& root = state->root;
    root.document_ = state.get();
    root.start_ = token.data();
    root.depth_ = 1;
    if (code == simdjson::SUCCESS && type == ondemand::json_type::object) {
        ondemand::object object;
        code = state->document.get_object().get(object);
        JsonDocumentState::setCursor(root, object);
        root.kind_ = JsonValue::Kind::Object;
    } else if (code == simdjson::SUCCESS && type == ondemand::json_type::array) {
        ondemand::array array;
        code = state->document.get_array().get(array);
        JsonDocumentState::setCursor(root, array);
        root.kind_ = JsonValue::Kind::Array;
    } else if (code == simdjson::SUCCESS) {
        // simdjson reads a lone scalar only as a whole document; it is read here as the one
        // element of an array around it, once it is known to be alone.
        if (trimmed(std::string_view(text.constData(), std::size_t(text.size()))) != trimmedRight(token)) {
            code = simdjson::TRAILING_CONTENT;
        } else {
            return scalarDocument(text, error);
        }
    }
    if (code != simdjson::SUCCESS) {
        if (error) {
            *error = QString::fromLatin1(simdjson::error_message(code));
        }
        return std::nullopt;
    }
    return JsonDocument(std::move(state));
}

std::optional<JsonDocument> JsonDocument::scalarDocument(const QByteArray& text, QString* error)
{
    auto wrapped = parse(QByteArray("[") + text + QByteArray("]"), error);
    if (!wrapped) {
        return std::nullopt;
    }
    try {
        std::vector<JsonValue> elements;
        wrapped->root().forEachElement([&elements](const JsonValue& element) { elements.push_back(element); });
        if (elements.size() == 1) {
            (void)elements.front().toQJsonValue(); // a scalar is read whole: it must read
            wrapped->state_->root = elements.front();
            return wrapped;
        }
    } catch (const JsonReadError&) {
    }
    if (error) {
        *error = QStringLiteral("not JSON");
    }
    return std::nullopt;
}

JsonDocument JsonDocument::fromQJson(const QJsonValue& value)
{
    QByteArray text;
    if (value.isObject()) {
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    } else if (value.isArray()) {
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    } else {
        // QJsonDocument wraps only objects and arrays: a lone scalar is written in a one-element
        // array and the brackets taken off again.
        text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        text = text.mid(1, text.size() - 2);
    }
    auto document = parse(text);
    Q_ASSERT(document);
    return std::move(*document);
}

void JsonDocument::releaseKeptParsers()
{
    parserPool().clear();
}

JsonValue JsonDocument::root() const
{
    return state_->root;
}
