/*
 * Builds the one-line text of a record and provides the hashing and comparison helpers that go
 * with it. The constructor opens the brace, each Field call appends one pair and returns the
 * builder for chaining, and Finish() closes the brace and hands the text over. first_ links these
 * steps: it decides on both the comma and the closing space.
 */
#include "analytics/messages/RecordText.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>

namespace Orchardy::Scripts::Analytics::AnalyticMessages {

RecordText::RecordText(std::string_view recordName) : text_(recordName) { text_ += " { "; }

RecordText& RecordText::Field(std::string_view name, std::string_view value) {
    if (!first_) text_ += ", ";
    first_ = false;
    text_ += name;
    text_ += " = ";
    text_ += value;
    return *this;
}

// The temporary string from DoubleText lives until this whole statement ends, so the view stays
// valid while the other overload copies its characters.
RecordText& RecordText::Field(std::string_view name, double value) { return Field(name, std::string_view(DoubleText(value))); }

std::string RecordText::DoubleText(double value) { return fmt::format("{}", value); }

// Call it once, as the last step: the text is moved out of the builder. The opening already ends
// in a space, so an empty record needs only "}" to read "Name { }".
std::string RecordText::Finish() {
    text_ += first_ ? "}" : " }";
    return std::move(text_);
}

void RecordText::Combine(size_t& seed, size_t fieldHash) {
    // The shifts feed the earlier seed into the new one, which makes the order count. From a seed
    // of 0 both shifts add nothing, so the first result is simply fieldHash plus the constant.
    seed ^= fieldHash + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

size_t RecordText::HashDouble(double value) {
    // Not-a-number values can differ in their bits, so one fixed result keeps them in step with
    // SameDouble.
    if (std::isnan(value)) return 0x7ff8;
    // +0 and -0 compare equal, so they must hash alike.
    if (value == 0) return 0;
    return std::hash<double>{}(value);
}

bool RecordText::SameDouble(double a, double b) {
    // A not-a-number never equals itself under ==, hence the second test.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages
