#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace platform::json {

// Reading is iterative, but copying, comparing and writing a value recurse once
// per level, so a document of a few hundred thousand brackets would overflow the
// stack long after it was read. Deeper documents are refused while reading, by
// ParseJson and ParseOrderedJson too.
inline constexpr int kMaxJsonDepth = 256;

// For readers whose error path already catches the library's exceptions: the
// library's parse with the depth limit, a too deep document failing as a
// nlohmann::json::parse_error like any other malformed text.
nlohmann::json ParseJsonOrThrow(std::string_view text);
nlohmann::ordered_json ParseOrderedJsonOrThrow(std::string_view text);

// For readers that test `is_discarded()`: a failed or too deep document reads
// as the library's discarded value.
nlohmann::json ParseJsonOrDiscarded(std::string_view text);

// The one-pass reader every parse above tries first: true with the value the
// library would build, or false (`result` then unspecified) where it leaves
// the text to the library's parse: malformed text, too deep, a byte order
// mark, or a number the library would widen or round differently.
bool ReadInOnePass(std::string_view text, nlohmann::json& result);
bool ReadInOnePass(std::string_view text, nlohmann::ordered_json& result);

} // namespace platform::json
