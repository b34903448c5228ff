#pragma once
#include <string>
#include <string_view>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

// Orders of the chain after the first are named "<overrideName>_<cycle>_<row>".
class RuvaraOrderNames {
public:
    // The row index of such a name; false (and -1) for any other name. The
    // prefix may hold underscores itself: only the last two count.
    static bool TryParseRepeatableRow(std::string_view name, int& rowIndex);
};

// The choice event's orders are named "ruvara_choice_<...>"; the orders panel
// gives their cards the choice event's look.
class RuvaraChoiceOrderNames {
public:
    static constexpr std::string_view PREFIX = "ruvara_choice_";
    // True when the name is there and begins with the prefix.
    static bool IsChoice(std::string_view name) { return name.starts_with(PREFIX); }
    // The name of the order of the table's variant at `variantIndex`.
    static std::string Create(int variantIndex) { return std::string(PREFIX) + std::to_string(variantIndex); }
};

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
