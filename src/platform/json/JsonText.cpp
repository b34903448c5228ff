#include "platform/json/JsonText.h"

#include "platform/json/AtomicFile.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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

[[noreturn]] void ThrowTooDeep(size_t offset) {
    throw nlohmann::json::parse_error::create(
        101, offset + 1, "syntax error: nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
}

template <typename Json>
Json ParseOrThrow(std::string_view text) {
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
std::string Dump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::json>(text, error);
}

std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error) {
    return Parse<nlohmann::ordered_json>(text, error);
}

nlohmann::json ParseJsonOrThrow(std::string_view text) { return ParseOrThrow<nlohmann::json>(text); }

nlohmann::ordered_json ParseOrderedJsonOrThrow(std::string_view text) { return ParseOrThrow<nlohmann::ordered_json>(text); }

nlohmann::json ParseJsonOrDiscarded(std::string_view text) {
    auto value = ParseJson(text);
    return value ? std::move(*value) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::string DumpJson(const nlohmann::json& value, int indent) { return Dump(value, indent); }

std::string DumpJson(const nlohmann::ordered_json& value, int indent) { return Dump(value, indent); }

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error) {
    auto text = AtomicFile::Read(path, error);
    if (!text) return std::nullopt;
    return ParseJson(*text, error);
}

} // namespace platform::json
