#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::json {

// Text from outside (remote config, saves, downloaded content) must never take
// the game down, so parsing reports failure instead of throwing. `error`, when
// given, receives a readable reason ("parse error at line 1, column 9: ...").
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<nlohmann::ordered_json> ParseOrderedJson(std::string_view text, std::string* error = nullptr);

// A settings or state file read and parsed in one step; `error` names what
// failed (a missing file, a parse error) without throwing.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path, std::string* error = nullptr);

// Writing never throws either: strings that are not valid UTF-8 are written
// with U+FFFD in place of the bad bytes. indent < 0 gives the compact form.
std::string DumpJson(const nlohmann::json& value, int indent = -1);
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

} // namespace platform::json
