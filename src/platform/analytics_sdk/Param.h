#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform::analytics_sdk {

// A typed event or property value as the SDKs receive it.
using ParamValue = std::variant<std::string, int64_t, double, bool>;

struct Param {
    std::string key;
    ParamValue value;

    friend bool operator==(const Param&, const Param&) = default;
};

using Params = std::vector<Param>;

// "string", "long", "double" or "bool".
const char* TypeName(const ParamValue& value);

} // namespace platform::analytics_sdk
