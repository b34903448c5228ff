/*
 * Turns members of one parsed JSON value into typed C++ values, writing a line of text for each
 * mismatch instead of stopping at the first. A read looks the key up through Member, builds its
 * path with ChildPath and hands both to ReadInto, which picks a Convert overload by target type.
 * Convert knows nothing of paths; it returns problem text that ReportAtPath prefixes and appends
 * to the list shared by a root reader and its nested readers. Success is judged per call by the
 * returned bool, while the list covers the whole tree.
 */
#include "platform/json/Reader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace platform::json {
namespace {

using nlohmann::json;

// These names end up in problem texts. Signed and unsigned both read as "integer", and a float as
// "number", so 1.0 offered to an int field gives "expected integer, got number".
std::string_view KindName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::object: return "object";
    case json::value_t::array: return "array";
    case json::value_t::string: return "string";
    case json::value_t::boolean: return "boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "integer";
    case json::value_t::number_float: return "number";
    case json::value_t::binary: return "binary";
    case json::value_t::discarded: break;
    }
    return "nothing";
}

std::string Mismatch(std::string_view expected, const json& v) {
    return "expected " + std::string(expected) + ", got " + std::string(KindName(v));
}

// Each Convert returns an empty string on success, else the problem text.
template <typename Int>
std::string ConvertInteger(const json& v, Int& out) {
    // True for signed and unsigned storage alike, so the unsigned case has to be split off next.
    // Reading 18446744073709551615 as int64_t would wrap to -1 and pass the range check.
    if (!v.is_number_integer()) return Mismatch("integer", v);
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        // For an int target 3000000000 exceeds 2147483647 and is refused with its value in the
        // text; the cast below then cannot change the number.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            return std::to_string(u) + " is out of range";
        out = static_cast<Int>(u);
        return {};
    }
    auto s = v.get<std::int64_t>();
    if (s < std::numeric_limits<Int>::min() || s > std::numeric_limits<Int>::max())
        return std::to_string(s) + " is out of range";
    out = static_cast<Int>(s);
    return {};
}

std::string Convert(const json& v, int& out) { return ConvertInteger(v, out); }
std::string Convert(const json& v, std::int64_t& out) { return ConvertInteger(v, out); }

std::string Convert(const json& v, bool& out) {
    if (!v.is_boolean()) return Mismatch("boolean", v);
    out = v.get<bool>();
    return {};
}

std::string Convert(const json& v, double& out) {
    if (!v.is_number()) return Mismatch("number", v);
    out = v.get<double>();
    return {};
}

std::string Convert(const json& v, float& out) {
    if (!v.is_number()) return Mismatch("number", v);
    double d = v.get<double>();
    // A double such as 1e39 has no finite float value, so it is refused before the cast. Only
    // magnitude is checked: lost precision, as with 0.1, is accepted.
    if (std::fabs(d) > std::numeric_limits<float>::max()) return v.dump() + " is out of range";
    out = static_cast<float>(d);
    return {};
}

std::string Convert(const json& v, std::string& out) {
    if (!v.is_string()) return Mismatch("string", v);
    out = v.get<std::string>();
    return {};
}

// Lets ReadInto choose at compile time between converting one value and converting an array
// element by element.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

std::string IndexPath(const std::string& base, size_t i) {
    return base + "[" + std::to_string(i) + "]";
}

} // namespace

// Keeps a pointer to the value, not a copy, and starts a fresh problem list with an empty path,
// which marks the root.
Reader::Reader(const json& value, std::string context)
    : value_(&value), context_(std::move(context)),
      problems_(std::make_shared<std::vector<std::string>>()) {}

// The nested reader appends to its parent's list, so problems stay in reading order. `path` must
// already be the full path from the root. reportedNotObject_ starts false again, since it concerns
// this value alone.
Reader::Reader(const json& value, const Reader& parent, std::string path)
    : value_(&value), context_(parent.context_), path_(std::move(path)), problems_(parent.problems_) {}

// Converts `v` (found at `where`) into `out`, reporting every bad element of
// an array; `out` is only assigned when everything converted.
template <typename T>
bool Reader::ReadInto(const std::string& where, const json& v, T& out) {
    if constexpr (IsVector<T>::value) {
        if (!v.is_array()) {
            ReportAtPath(where, Mismatch("array", v));
            return false;
        }
        // Elements go into a temporary, so one bad element leaves the caller's vector untouched.
        // For [1, "x", null] read as integers at "items", the loop reports items[1] and items[2]
        // and returns false. An empty array succeeds with an empty vector.
        T items(v.size());
        bool allGood = true;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string problem = Convert(v[i], items[i]);
            if (problem.empty()) continue;
            ReportAtPath(IndexPath(where, i), problem);
            allGood = false;
        }
        if (allGood) out = std::move(items);
        return allGood;
    } else {
        T value{};
        std::string problem = Convert(v, value);
        if (!problem.empty()) {
            ReportAtPath(where, problem);
            return false;
        }
        out = std::move(value);
        return true;
    }
}

void Reader::ReportAtPath(const std::string& path, std::string_view text) {
    problems_->push_back(Where(path) + ": " + std::string(text));
}

template <ReadableValue T>
bool Reader::Required(std::string_view key, T& out) {
    const json* member = Member(key);
    if (!member) {
        // When the value is no object, Member has already reported that; adding "missing" for each
        // field would bury the real cause. A member that is present but null goes on to ReadInto
        // and fails there as a type mismatch.
        if (value_->is_object()) AddProblem(key, "missing");
        return false;
    }
    return ReadInto(ChildPath(key), *member, out);
}

template <ReadableValue T>
bool Reader::Optional(std::string_view key, T& out, const T& fallback) {
    const json* member = Member(key);
    if (!member || member->is_null()) {
        out = fallback;
        // An absent member is a success, but false is returned if the container itself was no
        // object, since Member has then set the flag.
        return !reportedNotObject_;
    }
    if (ReadInto(ChildPath(key), *member, out)) return true;
    out = fallback;
    return false;
}

template <ReadableValue T>
bool Reader::Value(T& out) {
    return ReadInto(path_, *value_, out);
}

// Reports nothing, unlike Member. A member holding null counts as present here, although Optional
// treats it as missing.
bool Reader::Has(std::string_view key) const {
    return value_->is_object() && value_->find(key) != value_->end();
}

void Reader::AddProblem(std::string_view text) { ReportAtPath(path_, text); }

void Reader::AddProblem(std::string_view key, std::string_view text) { ReportAtPath(ChildPath(key), text); }

std::string Reader::FirstProblem() const {
    return problems_->empty() ? std::string() : problems_->front();
}

const json* Reader::Container(std::string_view key, bool required, bool wantObject) {
    const json* member = Member(key);
    if (!member) {
        if (required && value_->is_object()) AddProblem(key, "missing");
        return nullptr;
    }
    bool fits = wantObject ? member->is_object() : member->is_array();
    if (fits) return member;
    // Null passes silently only for the optional forms; a required container that is null is
    // reported as a mismatch, as is any other wrong type in both forms.
    if (!required && member->is_null()) return nullptr;
    AddProblem(key, Mismatch(wantObject ? "object" : "array", *member));
    return nullptr;
}

const json* Reader::Member(std::string_view key) {
    if (!value_->is_object()) {
        // One problem for the container, not one per field read from it.
        if (!reportedNotObject_) AddProblem(Mismatch("object", *value_));
        reportedNotObject_ = true;
        return nullptr;
    }
    auto it = value_->find(key);
    // Points into the JSON value itself, so it is valid only while that value lives unchanged.
    return it == value_->end() ? nullptr : &*it;
}

// At the root the key stands alone, so no path begins with a dot; below it, "items[3]" and "lvl"
// give "items[3].lvl".
std::string Reader::ChildPath(std::string_view key) const {
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

// An empty path means the root, which is named by its context, or by "value" when no context was
// given.
std::string Reader::Where(std::string_view childPath) const {
    if (!childPath.empty()) return std::string(childPath);
    return context_.empty() ? std::string("value") : context_;
}

// ArraySize and Element exist because the header sees only a forward declaration of json, yet its
// WithArray template needs both operations.
size_t Reader::ArraySize(const json& array) { return array.size(); }

// The index is not checked; WithArray keeps it below ArraySize.
const json& Reader::Element(const json& array, size_t index) { return array[index]; }

// The template bodies live in this file, so other files can link only against the types
// instantiated here. A type added to ReadableValue needs a line below and, if it is new to
// Convert, an overload too.
#define FW_READER_INSTANTIATE(T)                                                  \
    template bool Reader::Required<T>(std::string_view, T&);                      \
    template bool Reader::Optional<T>(std::string_view, T&, const T&);            \
    template bool Reader::Value<T>(T&);

FW_READER_INSTANTIATE(bool)
FW_READER_INSTANTIATE(int)
FW_READER_INSTANTIATE(std::int64_t)
FW_READER_INSTANTIATE(double)
FW_READER_INSTANTIATE(float)
FW_READER_INSTANTIATE(std::string)
FW_READER_INSTANTIATE(std::vector<int>)
FW_READER_INSTANTIATE(std::vector<std::int64_t>)
FW_READER_INSTANTIATE(std::vector<double>)
FW_READER_INSTANTIATE(std::vector<float>)
FW_READER_INSTANTIATE(std::vector<std::string>)

#undef FW_READER_INSTANTIATE

} // namespace platform::json
