#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Analytics::AnalyticMessages {

// The shared text form and hashing of the analytic message records:
// "Name { field = value, ... }", strings unchanged, numbers in their
// shortest decimal text.
class RecordText {
public:
    explicit RecordText(std::string_view recordName);

    RecordText& Field(std::string_view name, std::string_view value);
    RecordText& Field(std::string_view name, double value);
    std::string Finish();

    // A double as the text form writes it: its shortest decimal text.
    static std::string DoubleText(double value);

    // Mixes a field's hash into `seed` (boost-style), so field order counts.
    static void Combine(size_t& seed, size_t fieldHash);
    // Hash of a double where every not-a-number hashes alike, matching the
    // records' equality.
    static size_t HashDouble(double value);
    // Equality of doubles where two not-a-numbers are equal.
    static bool SameDouble(double a, double b);

private:
    std::string text_;
    bool first_ = true;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages
