#pragma once
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

// What a record's reader reports when `text` holds a number that names none
// of an enum's values (the error the save service logs for the record);
// empty when the text reads, with the record in `out`.
template <class Record>
std::string EnumDamageReading(std::string_view text, Record& out) {
    try {
        out = nlohmann::json::parse(text).get<Record>();
        return {};
    } catch (const std::out_of_range& e) {
        return e.what();
    }
}

} // namespace testsupport
