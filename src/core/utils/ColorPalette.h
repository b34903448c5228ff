#pragma once
#include "platform/math/Color.h"

#include <map>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core::Utils {

// A named colour table from a config asset: {"colors": {"name": "#RRGGBB[AA]", ...}}.
// Cell views read their backplate colour from it by key.
class ColorPalette {
public:
    // Throws std::invalid_argument naming the first entry that is not a colour.
    static ColorPalette FromJson(std::string_view text);

    // Throws std::out_of_range for a name the table does not have.
    const platform::Color& operator[](const std::string& name) const { return colors.at(name); }

    std::map<std::string, platform::Color> colors;
};

} // namespace Orchardy::Scripts::Core::Utils
