#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Writes, piece by piece, the compact text DumpJson gives for the value the
// pieces describe, without building that value: for a record written so
// often that the tree of maps costs more than its text. Members come in the
// order the value would keep them (a json object's keys sorted, an
// ordered_json's as inserted); the writer puts only the commas and colons.
class CompactJsonWriter {
public:
    explicit CompactJsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The next value is this member's.
    void Key(std::string_view key);
    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    // Written as the library writes a floating point number (a float widens to double as a json value does).
    void Float(double value);
    void String(std::string_view text);

private:
    // The comma before a value or key that is not the first in its container.
    void Separate();

    std::string& out_;
    // One entry per open container: whether anything was written in it yet.
    std::vector<bool> started_;
    bool afterKey_ = false;
};

} // namespace platform::json
