#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Story {

// Reads a step's fields from its JSON object the way chapter files are
// written: keys without regard to case, missing keys keep the caller's value,
// enumerations by name or number. A value of the wrong kind throws
// std::runtime_error naming the key, which fails the whole chapter load.
class StepFields {
public:
    explicit StepFields(const nlohmann::json& object);

    // Null when no key matches.
    const nlohmann::json* Find(std::string_view key) const;

    void Read(std::string_view key, std::string& value) const;
    void Read(std::string_view key, int& value) const;
    void Read(std::string_view key, bool& value) const;
    // Integers are taken too: chapter files write whole seconds without a point.
    void Read(std::string_view key, float& value) const;
    void Read(std::string_view key, std::vector<std::string>& value) const;

    // `names[i]` is the name of value i; numbers must lie within the names.
    static int EnumValue(const nlohmann::json& value, const char* const* names, int count, std::string_view what);
    // The index of `name` in `names`, or -1.
    static int EnumIndex(std::string_view name, const char* const* names, int count);

private:
    const nlohmann::json& _object;
};

} // namespace Orchardy::Scripts::Story
