#include "platform/json/JsonText.h"

#include "platform/json/AtomicFile.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

namespace platform::json {
namespace {

// nlohmann prefixes every message with "[json.exception.parse_error.101] ";
// the id means nothing to whoever reads the log.
std::string WithoutExceptionId(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        auto close = text.find("] ");
        if (close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

// The length of the well-formed UTF-8 sequence that starts with a lead byte
// of 0x80 or more, by the same byte ranges the library checks; 0 when it is
// not one.
size_t Utf8SequenceLength(const char* at, size_t left) {
    const auto* u = reinterpret_cast<const unsigned char*>(at);
    const auto within = [](unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; };
    const unsigned char lead = u[0];
    if (within(lead, 0xC2, 0xDF)) return left >= 2 && within(u[1], 0x80, 0xBF) ? 2 : 0;
    if (within(lead, 0xE0, 0xEF)) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return left >= 3 && within(u[1], low, high) && within(u[2], 0x80, 0xBF) ? 3 : 0;
    }
    if (within(lead, 0xF0, 0xF4)) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return left >= 4 && within(u[1], low, high) && within(u[2], 0x80, 0xBF) && within(u[3], 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The library's own column is off after a number that ends a line (its
// look-ahead has already moved to the next one), so the place is worked out
// from the byte offset, which is exact.
std::string Describe(const nlohmann::json::parse_error& e, std::string_view text) {
    std::string message = WithoutExceptionId(e.what());
    auto detail = message.find(": ");
    if (e.byte == 0 || detail == std::string::npos) return message;
    size_t offset = std::min<size_t>(e.byte - 1, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] != '\n') continue;
        ++line;
        lineStart = i + 1;
    }
    return "parse error at line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1) +
           message.substr(detail);
}

// Where the bracket that went past the limit opened. Only a refused
// document pays for this second look at its bytes.
size_t OffsetPastTheLimit(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The library's own document builder, stopped by the first bracket past the
// limit, so the depth is checked in the one pass that reads the text.
template <typename Json>
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit DepthLimitedBuilder(Json& result) : Base(result, true) {}

    bool start_object(std::size_t elements) { return Deeper() && Base::start_object(elements); }
    bool end_object() {
        --depth_;
        return Base::end_object();
    }
    bool start_array(std::size_t elements) { return Deeper() && Base::start_array(elements); }
    bool end_array() {
        --depth_;
        return Base::end_array();
    }
    bool tooDeep() const { return tooDeep_; }

private:
    bool Deeper() {
        if (++depth_ <= kMaxJsonDepth) return true;
        tooDeep_ = true;
        return false;
    }
    int depth_ = 0;
    bool tooDeep_ = false;
};

// The library's lexer takes the text one character at a time, keeps a copy
// of every token for its error messages and hands each string to the
// document as a copy. Content, view templates, tables and saves are read at
// every start, so well-formed text is read here in one pass straight into the
// document: strings built in place, runs of plain characters copied whole,
// keys moved into their objects. It accepts only what the library accepts and
// builds the same value; anything it is not sure of (a malformed document,
// one too deep, a byte order mark, a number the library would widen or
// round) makes it give up, and the library reads the text instead, so every
// refusal and its message stay the library's.
template <typename Json>
class DirectReader {
public:
    explicit DirectReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool Read(Json& result) {
        SkipWhitespace();
        // The library skips a byte order mark; rare enough to leave to it.
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        if (!Value(result)) return false;
        SkipWhitespace();
        return at_ == end_;
    }

private:
    using String = typename Json::string_t;
    using Object = typename Json::object_t;
    using Array = typename Json::array_t;

    void SkipWhitespace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool Value(Json& out) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{': return ReadObject(out);
        case '[': return ReadArray(out);
        case '"': {
            out = Json(nlohmann::json::value_t::string);
            return ReadString(*out.template get_ptr<String*>());
        }
        case 't': return Literal("true", 4) && (out = true, true);
        case 'f': return Literal("false", 5) && (out = false, true);
        case 'n': return Literal("null", 4) && (out = nullptr, true);
        default: return ReadNumber(out);
        }
    }

    bool Literal(const char* word, size_t length) {
        if (static_cast<size_t>(end_ - at_) < length || std::char_traits<char>::compare(at_, word, length) != 0) return false;
        at_ += length;
        return true;
    }

    bool ReadObject(Json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        ++at_;
        out = Json(nlohmann::json::value_t::object);
        Object& object = *out.template get_ptr<Object*>();
        SkipWhitespace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            --depth_;
            return true;
        }
        for (;;) {
            if (at_ == end_ || *at_ != '"') return false;
            String key;
            if (!ReadString(key)) return false;
            SkipWhitespace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            SkipWhitespace();
            // A repeated key keeps its place and takes the later value, as the library's builder does.
            if (!Value(object[std::move(key)])) return false;
            SkipWhitespace();
            if (at_ == end_) return false;
            if (*at_ == '}') break;
            if (*at_ != ',') return false;
            ++at_;
            SkipWhitespace();
        }
        ++at_;
        --depth_;
        return true;
    }

    bool ReadArray(Json& out) {
        if (++depth_ > kMaxJsonDepth) return false;
        ++at_;
        out = Json(nlohmann::json::value_t::array);
        Array& array = *out.template get_ptr<Array*>();
        SkipWhitespace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            --depth_;
            return true;
        }
        for (;;) {
            array.emplace_back();
            if (!Value(array.back())) return false;
            SkipWhitespace();
            if (at_ == end_) return false;
            if (*at_ == ']') break;
            if (*at_ != ',') return false;
            ++at_;
            SkipWhitespace();
        }
        ++at_;
        --depth_;
        return true;
    }

    // One well-formed UTF-8 sequence after a lead byte of 0x80 or more.
    bool CopyMultiByte(String& out) {
        const size_t length = Utf8SequenceLength(at_, static_cast<size_t>(end_ - at_));
        if (length == 0) return false;
        out.append(at_, length);
        at_ += length;
        return true;
    }

    bool Hex4(unsigned& value) {
        if (end_ - at_ < 4) return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            unsigned digit;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            value = value * 16 + digit;
        }
        return true;
    }

    static void AppendUtf8(String& out, unsigned code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool Escape(String& out) {
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
        case '"': out.push_back('"'); return true;
        case '\\': out.push_back('\\'); return true;
        case '/': out.push_back('/'); return true;
        case 'b': out.push_back('\b'); return true;
        case 'f': out.push_back('\f'); return true;
        case 'n': out.push_back('\n'); return true;
        case 'r': out.push_back('\r'); return true;
        case 't': out.push_back('\t'); return true;
        case 'u': break;
        default: return false;
        }
        unsigned code;
        if (!Hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // At the opening quote; leaves the reader after the closing one.
    bool ReadString(String& out) {
        ++at_;
        for (;;) {
            const char* run = at_;
            while (at_ != end_) {
                const auto c = static_cast<unsigned char>(*at_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            out.append(run, static_cast<size_t>(at_ - run));
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '\\') {
                ++at_;
                if (!Escape(out)) return false;
            } else if (c >= 0x80) {
                if (!CopyMultiByte(out)) return false;
            } else {
                return false; // a control character the text must escape
            }
        }
    }

    bool Digits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        return at_ != start;
    }

    bool ReadNumber(Json& out) {
        const char* start = at_;
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_) return false;
        if (*at_ == '0') {
            ++at_;
        } else if (*at_ >= '1' && *at_ <= '9') {
            Digits();
        } else {
            return false;
        }
        const char* integerEnd = at_;
        bool fraction = false;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!Digits()) return false;
            fraction = true;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!Digits()) return false;
            fraction = true;
        }
        if (fraction) {
            double value = 0;
            const auto [end, problem] = std::from_chars(start, at_, value);
            // Out of range (the library keeps what strtod gives, or refuses an
            // overflow) is left to the library.
            if (problem != std::errc() || end != at_ || !std::isfinite(value)) return false;
            out = static_cast<typename Json::number_float_t>(value);
            return true;
        }
        // Whole numbers the library would widen to floating point are left to it.
        std::uint64_t magnitude = 0;
        for (const char* d = negative ? start + 1 : start; d != integerEnd; ++d) {
            const auto digit = static_cast<std::uint64_t>(*d - '0');
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            out = static_cast<typename Json::number_unsigned_t>(magnitude);
            return true;
        }
        constexpr auto kLowest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1;
        if (magnitude > kLowest) return false;
        out = magnitude == kLowest ? std::numeric_limits<std::int64_t>::min()
                                   : -static_cast<typename Json::number_integer_t>(magnitude);
        return true;
    }

    const char* at_;
    const char* end_;
    int depth_ = 0;
};

[[noreturn]] void ThrowTooDeep(size_t offset) {
    throw nlohmann::json::parse_error::create(
        101, offset + 1, "syntax error: nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
}

template <typename Json>
Json ParseOrThrow(std::string_view text) {
    {
        Json direct;
        if (DirectReader<Json>(text).Read(direct)) return direct;
    }
    Json result;
    DepthLimitedBuilder<Json> builder(result);
    bool read = false;
    try {
        read = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::parse_error&) {
        // Text that is too deep is refused as such, even where it is malformed as well.
        if (const size_t past = OffsetPastTheLimit(text); past < text.size()) ThrowTooDeep(past);
        throw;
    }
    if (read) return result;
    if (builder.tooDeep()) ThrowTooDeep(OffsetPastTheLimit(text));
    // The builder throws on every other error; a stop without one is still no document.
    throw nlohmann::json::parse_error::create(101, text.size(), "syntax error: the document is incomplete", nullptr);
}

template <typename Json>
std::optional<Json> Parse(std::string_view text, std::string* error) {
    try {
        return ParseOrThrow<Json>(text);
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = Describe(e, text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = WithoutExceptionId(e.what());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
    }
    return std::nullopt;
}

template <typename Json>
std::string LibraryDump(const Json& value, int indent, int level) {
    // The library's own text of one value, indented as if it stood `level` deep.
    std::string text = value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    if (indent <= 0 || level == 0 || (!value.is_object() && !value.is_array())) return text;
    const std::string pad(static_cast<size_t>(indent * level), ' ');
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        out.push_back(c);
        if (c == '\n') out += pad;
    }
    return out;
}

// True when every byte of the text is plain printable ASCII or well-formed
// UTF-8, and none needs an escape but the quote, the backslash and the
// control characters; anything else is written by the library.
bool WritableAsIs(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t length = Utf8SequenceLength(text.data() + i, text.size() - i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

// The bytes a string's text cannot take as they are: control characters,
// the quote, the backslash, and whatever is not ASCII (checked as UTF-8).
constexpr auto kNeedsCare = [] {
    std::array<bool, 256> care{};
    for (int c = 0; c < 256; ++c) care[c] = c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
    return care;
}();

// A string as the library writes it: runs of characters that need no escape
// copied whole; text that is not well-formed UTF-8 written by the library.
void AppendString(std::string& out, std::string_view text) {
    // Every key and most values are plain ASCII with nothing to escape: one
    // look at each byte and one copy, instead of a check pass and a copy pass.
    const char* const begin = text.data();
    const char* const stop = begin + text.size();
    const char* plain = begin;
    // Eight bytes at a time: the word is left to the byte loop below as soon
    // as any of its bytes is a control character, a quote, a backslash or
    // not ASCII (each test answers exactly whether such a byte is there).
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
    while (stop - plain >= 8) {
        uint64_t word;
        std::memcpy(&word, plain, sizeof word);
        const uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
        const uint64_t care = word | ((word - kOnes * 0x20) & ~word) | ((quote - kOnes) & ~quote) |
                              ((backslash - kOnes) & ~backslash);
        if (care & kHigh) break;
        plain += 8;
    }
    while (plain != stop && !kNeedsCare[static_cast<unsigned char>(*plain)]) ++plain;
    if (plain == stop) {
        // A short one (every key) goes in quoted with one append.
        constexpr size_t kShort = 64;
        if (text.size() <= kShort) {
            char quoted[kShort + 2];
            quoted[0] = '"';
            // An empty view may hold no address at all, which memcpy must not be given.
            if (!text.empty()) std::memcpy(quoted + 1, begin, text.size());
            quoted[text.size() + 1] = '"';
            out.append(quoted, text.size() + 2);
            return;
        }
        out.push_back('"');
        out.append(begin, stop);
        out.push_back('"');
        return;
    }
    // The plain start is ASCII and needs no escape: both passes begin after it.
    if (!WritableAsIs(text.substr(static_cast<size_t>(plain - begin)))) {
        out += LibraryDump(nlohmann::json(std::string(text)), -1, 0);
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    const char* run = begin;
    const char* const end = stop;
    for (const char* at = plain; at != end; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, at);
        run = at + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    out.append(run, end);
    out.push_back('"');
}

// The library's text, built in one pass: runs of characters that need no
// escape copied whole. Floating point numbers, binary values and strings
// that are not well-formed UTF-8 are written by the library itself, so the
// text is the library's byte for byte.
template <typename Json>
class DirectWriter {
public:
    DirectWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

    void Write(const Json& value, int level) {
        switch (value.type()) {
        case nlohmann::json::value_t::null: out_ += "null"; return;
        case nlohmann::json::value_t::boolean: out_ += value.template get<bool>() ? "true" : "false"; return;
        case nlohmann::json::value_t::number_integer: Number(value.template get<typename Json::number_integer_t>()); return;
        case nlohmann::json::value_t::number_unsigned: Number(value.template get<typename Json::number_unsigned_t>()); return;
        case nlohmann::json::value_t::string: String(*value.template get_ptr<const typename Json::string_t*>()); return;
        case nlohmann::json::value_t::object: {
            if (value.empty()) {
                out_ += "{}";
                return;
            }
            out_.push_back('{');
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out_.push_back(',');
                first = false;
                NewLine(level + 1);
                String(it.key());
                out_ += indent_ >= 0 ? ": " : ":";
                Write(it.value(), level + 1);
            }
            NewLine(level);
            out_.push_back('}');
            return;
        }
        case nlohmann::json::value_t::array: {
            if (value.empty()) {
                out_ += "[]";
                return;
            }
            out_.push_back('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first) out_.push_back(',');
                first = false;
                NewLine(level + 1);
                Write(item, level + 1);
            }
            NewLine(level);
            out_.push_back(']');
            return;
        }
        default: out_ += LibraryDump(value, indent_, level); return;
        }
    }

private:
    void NewLine(int level) {
        if (indent_ < 0) return;
        out_.push_back('\n');
        out_.append(static_cast<size_t>(indent_ * level), ' ');
    }

    template <typename Whole>
    void Number(Whole number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        out_.append(digits, end);
    }

    void String(const std::string& text) { AppendString(out_, text); }

    std::string& out_;
    int indent_;
};

template <typename Json>
std::string Dump(const Json& value, int indent) {
    std::string out;
    DirectWriter<Json>(out, indent).Write(value, 0);
    return out;
}

} // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

bool ReadInOnePass(std::string_view text, nlohmann::json& result) { return DirectReader<nlohmann::json>(text).Read(result); }

bool ReadInOnePass(std::string_view text, nlohmann::ordered_json& result) {
    return DirectReader<nlohmann::ordered_json>(text).Read(result);
}

nlohmann::json ParseJsonOrThrow(std::string_view text) { return ParseOrThrow<nlohmann::json>(text); }

nlohmann::ordered_json ParseOrderedJsonOrThrow(std::string_view text) { return ParseOrThrow<nlohmann::ordered_json>(text); }

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
    auto value = ParseJson(text);
    return value ? std::move(*value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string DumpJson(const nlohmann::json& value, int indent) { return Dump(value, indent); }

std::string DumpJson(const nlohmann::ordered_json& value, int indent) { return Dump(value, indent); }

void CompactJsonWriter::Separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (started_.empty()) return;
    if (started_.back()) out_.push_back(',');
    started_.back() = true;
}

void CompactJsonWriter::BeginObject() {
    Separate();
    out_.push_back('{');
    started_.push_back(false);
}

void CompactJsonWriter::EndObject() {
    started_.pop_back();
    out_.push_back('}');
}

void CompactJsonWriter::BeginArray() {
    Separate();
    out_.push_back('[');
    started_.push_back(false);
}

void CompactJsonWriter::EndArray() {
    started_.pop_back();
    out_.push_back(']');
}

void CompactJsonWriter::Key(std::string_view key) {
    Separate();
    AppendString(out_, key);
    out_.push_back(':');
    afterKey_ = true;
}

void CompactJsonWriter::Null() {
    Separate();
    out_ += "null";
}

void CompactJsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
}

void CompactJsonWriter::Int(int64_t value) {
    Separate();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, end);
}

void CompactJsonWriter::Float(double value) {
    Separate();
    out_ += LibraryDump(nlohmann::json(value), -1, 0);
}

void CompactJsonWriter::String(std::string_view text) {
    Separate();
    AppendString(out_, text);
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
    auto text = AtomicFile::Read(path, error);
    if (!text) return std::nullopt;
    return ParseJson(*text, error);
}

} // namespace platform::json
