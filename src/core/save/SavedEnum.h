#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Core {

// The values an enum kept in saved records may hold. Specialise it beside the
// enum, with `static constexpr std::array values{...}` and a `name` for the
// reports; a record's number that is none of them is damage, not a state the
// game would then act on (a cast to the enum would keep it without a word).
template <class E>
struct SavedEnumValues;

template <class E>
concept SavedEnum = requires {
    SavedEnumValues<E>::values;
    SavedEnumValues<E>::name;
};

template <SavedEnum E>
constexpr bool IsSavedEnumValue(std::int64_t number) {
    for (const E value : SavedEnumValues<E>::values)
        if (static_cast<std::int64_t>(value) == number) return true;
    return false;
}

// Why `number` cannot be read into `E`; empty when it can.
template <SavedEnum E>
std::string SavedEnumProblem(std::int64_t number) {
    if (IsSavedEnumValue<E>(number)) return {};
    return std::to_string(number) + " is no " + SavedEnumValues<E>::name;
}

// A record's number for an enum member: the value, or (thrown from the
// record's reader, so the save service reports the record as damaged and
// keeps it aside) an error naming the member.
template <SavedEnum E>
E SavedEnumFrom(std::int64_t number, std::string_view member) {
    if (std::string problem = SavedEnumProblem<E>(number); !problem.empty())
        throw std::out_of_range(std::string(member) + ": " + problem);
    return static_cast<E>(number);
}

} // namespace Orchardy::Scripts::Core
