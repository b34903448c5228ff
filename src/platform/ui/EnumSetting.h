#pragma once
#include "platform/scene/ComponentSettings.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {

// Reads a template setting spelled as one of `names`, whose index is the
// enum's value; anything else is a load problem and yields the fallback.
template <typename E, size_t N>
E ReadEnumSetting(scene::ComponentSettings& settings, std::string_view key, const char* const (&names)[N], E fallback) {
    if (!settings.Has(key)) return fallback;
    const std::string value = settings.GetString(key, "");
    for (size_t i = 0; i < N; ++i)
        if (value == names[i]) return static_cast<E>(i);
    std::string expected;
    for (size_t i = 0; i < N; ++i) expected += (i ? ", \"" : "\"") + std::string(names[i]) + "\"";
    settings.AddProblem(key, "expected one of " + expected);
    return fallback;
}

} // namespace platform::ui
