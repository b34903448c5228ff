#pragma once
#include <string_view>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// Orders of the chain after the first are named "<overrideName>_<cycle>_<row>".
class RuvaraOrderNames {
public:
    // The row index of such a name; false (and -1) for any other name. The
    // prefix may hold underscores itself: only the last two count.
    static bool TryParseRepeatableRow(std::string_view name, int& rowIndex);
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
