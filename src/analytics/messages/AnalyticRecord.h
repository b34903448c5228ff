#pragma once
#include "analytics/messages/RecordText.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Orchardy::Scripts::Analytics::AnalyticMessages {

// A string field that may carry no value; an event sends it as null.
using NullableString = std::optional<std::string>;

// Lets one std::hash serve every record built on AnalyticRecord.
struct AnalyticRecordTag {};

namespace RecordFields {

inline bool Same(double a, double b) { return RecordText::SameDouble(a, b); }
template <class T>
bool Same(const T& a, const T& b) {
    return a == b;
}

inline size_t HashOf(double value) { return RecordText::HashDouble(value); }
template <class T>
size_t HashOf(const T& value) {
    if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else
        return std::hash<T>{}(value);
}

// Values in the records' text form: strings unchanged (null as nothing),
// bools as "True"/"False", enumerations by value name.
inline std::string TextOf(const std::string& value) { return value; }
inline std::string TextOf(const NullableString& value) { return value.value_or(std::string()); }
inline std::string TextOf(bool value) { return value ? "True" : "False"; }
inline std::string TextOf(int32_t value) { return std::to_string(value); }
inline std::string TextOf(double value) { return RecordText::DoubleText(value); }
template <class E>
    requires std::is_enum_v<E>
std::string TextOf(E value) {
    const std::string_view name = ToString(value); // found next to the enumeration
    return name.empty() ? std::to_string(static_cast<std::underlying_type_t<E>>(value)) : std::string(name);
}

} // namespace RecordFields

// The shared body of the analytic message records: the fields in constructor
// order, equality over them in that order (two not-a-numbers equal), a hash
// that agrees, the text form "Name { field = value, ... }" and the fields
// back as a tuple. A record names itself and its fields (kRecordName,
// kFieldNames) and gives each field its accessor.
template <class Record, class... Fields>
class AnalyticRecord : public AnalyticRecordTag {
public:
    using FieldTuple = std::tuple<Fields...>;
    static constexpr size_t kFieldCount = sizeof...(Fields);

    // A record that is going away hands its fields over instead of a reference into itself.
    const FieldTuple& Deconstruct() const& { return fields_; }
    FieldTuple Deconstruct() && { return std::move(fields_); }

    friend bool operator==(const Record& a, const Record& b) {
        return std::apply(
            [&b](const Fields&... left) {
                return std::apply([&left...](const Fields&... right) { return (RecordFields::Same(left, right) && ...); },
                                  b.Deconstruct());
            },
            a.Deconstruct());
    }

    size_t Hash() const {
        size_t seed = 0;
        std::apply([&seed](const Fields&... field) { (RecordText::Combine(seed, RecordFields::HashOf(field)), ...); },
                   fields_);
        return seed;
    }

    std::string ToString() const {
        static_assert(Record::kFieldNames.size() == kFieldCount, "one name per field");
        RecordText text(Record::kRecordName);
        [&]<size_t... I>(std::index_sequence<I...>) {
            (text.Field(Record::kFieldNames[I], std::string_view(RecordFields::TextOf(std::get<I>(fields_)))), ...);
        }(std::index_sequence_for<Fields...>{});
        return text.Finish();
    }

protected:
    explicit AnalyticRecord(Fields... fields) : fields_(std::move(fields)...) {}

    template <size_t I>
    const auto& Get() const {
        return std::get<I>(fields_);
    }

private:
    FieldTuple fields_;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages

template <class R>
    requires std::derived_from<R, Orchardy::Scripts::Analytics::AnalyticMessages::AnalyticRecordTag>
struct std::hash<R> {
    size_t operator()(const R& record) const { return record.Hash(); }
};
