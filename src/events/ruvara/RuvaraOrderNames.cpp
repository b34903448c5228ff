/*
 * Reads the row number from an order name by finding its last two underscores from the end and
 * parsing the text after each as a whole integer.
 */
#include "events/ruvara/RuvaraOrderNames.h"

#include <charconv>

namespace Orchardy::Scripts::SpecialEvents::Ruvara {

namespace {

// from_chars takes no leading space or plus sign, and the end check refuses leftovers, so "+13"
// and "13x" both fail.
bool ParseWhole(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

// "a_b_2_13" gives last = 5 and before = 3, so the cycle is 2 and the row 13. The cycle must
// parse, but its value is dropped; "_2_13" fails for want of a prefix.
bool RuvaraOrderNames::TryParseRepeatableRow(std::string_view name, int& rowIndex) {
    rowIndex = -1;
    if (name.empty()) return false;
    const size_t last = name.rfind('_');
    if (last == std::string_view::npos || last == 0 || last == name.size() - 1) return false;
    const size_t before = name.rfind('_', last - 1);
    if (before == std::string_view::npos || before == 0) return false;
    int cycle = 0;
    int row = 0;
    if (!ParseWhole(name.substr(before + 1, last - before - 1), cycle)) return false;
    if (!ParseWhole(name.substr(last + 1), row) || row < 0) return false;
    rowIndex = row;
    return true;
}

} // namespace Orchardy::Scripts::SpecialEvents::Ruvara
