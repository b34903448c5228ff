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

// Brackets outside strings are counted before the library builds anything, so
// a hostile document costs one pass over its bytes. Malformed text that stays
// shallow is left for the library to describe.
void RefuseTooDeep(std::string_view text) {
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
            if (++depth > kMaxJsonDepth)
                throw nlohmann::json::parse_error::create(
                    101, i + 1, "syntax error: nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

template <typename Json>
Json ParseOrThrow(std::string_view text) {
    RefuseTooDeep(text);
    return Json::parse(text.begin(), text.end());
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
