/*
 * Converts stored JSON text to values and back for the registration templates, and keeps the table
 * of registered persistent classes. Reading parses the text, checks its shape against a default
 * value, drops a field's type name and, once the mapping has run, compares the input with the
 * value written out again. A failed check returns false with its reason in `error`. The table owns
 * its entries in registration order and indexes them by class.
 */
#include "core/save/PersistentRegistry.h"

#include "platform/json/JsonText.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Orchardy::Scripts::Core {

namespace detail {

std::optional<nlohmann::json> ParseSaveText(std::string_view text, std::string& error) {
    return platform::json::ParseJson(text, &error);
}

std::string WriteFieldText(const nlohmann::json& value, const std::string& typeName) {
    if (!value.is_object()) return platform::json::DumpJson(value);
    if (value.contains("$type")) {
        // The member takes the type name's place, first: an ordered copy keeps it there.
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        out["$type"] = typeName;
        // The loop reaches $type again and assigns to the key already present, which replaces
        // typeName with the object's own value but leaves it in first position.
        for (auto it = value.begin(); it != value.end(); ++it)
            out[it.key()] = nlohmann::ordered_json(it.value());
        return platform::json::DumpJson(out);
    }
    // The type name comes first, then the members in the object's own order:
    // the object's text with the name put in after its brace, without a deep
    // ordered copy of every field at every save.
    const std::string members = platform::json::DumpJson(value);
    // For {"a":1} and type T the result is {"$type":"T","a":1}: the append starts at index 1 to
    // skip the dump's own brace. An empty object contributes only its closing brace, so it gets no
    // comma.
    std::string out = "{\"$type\":";
    out += platform::json::DumpJson(nlohmann::json(typeName));
    if (!value.empty()) out += ',';
    out.append(members, 1, std::string::npos);
    return out;
}

bool StripTypeName(nlohmann::json& value, const std::string& expected, std::string& error) {
    if (!value.is_object()) return true;
    auto it = value.find("$type");
    if (it == value.end()) return true;
    if (!it->is_string() || it->get_ref<const std::string&>() != expected) {
        error = "$type: expected '" + expected + "', got " + it->dump();
        return false;
    }
    value.erase(it);
    return true;
}

std::string WriteRecordText(const nlohmann::json& value) { return platform::json::DumpJson(value); }

bool HasShapeOf(const nlohmann::json& value, const nlohmann::json& model, std::string& error) {
    if (!model.is_object() && !model.is_array()) return true;
    if (value.type() == model.type()) return true;
    error = std::string("expected ") + (model.is_object() ? "an object" : "an array") + ", got " + value.type_name();
    return false;
}

namespace {

std::string MemberPath(const std::string& path) { return path.empty() ? "the value" : path; }

// Whether `written` is `read` cast into a narrower or differently signed whole number.
bool IsWrapped(const nlohmann::json& read, const nlohmann::json& written) {
    // Both numbers are compared as 64-bit patterns. 2147483648 has the low 32 bits 0x80000000 with
    // the sign bit set, so asSigned becomes 0xFFFFFFFF80000000, the pattern of -2147483648, and
    // that pair counts as wrapped.
    const bool readUnsigned = read.is_number_unsigned();
    const uint64_t bits = readUnsigned ? read.get<uint64_t>() : static_cast<uint64_t>(read.get<int64_t>());
    const bool writtenUnsigned = written.is_number_unsigned();
    const uint64_t out = writtenUnsigned ? written.get<uint64_t>() : static_cast<uint64_t>(written.get<int64_t>());
    if (readUnsigned != writtenUnsigned && bits == out) return true; // same bits, other sign
    for (const int width : {8, 16, 32}) {
        const uint64_t mask = (uint64_t{1} << width) - 1;
        const uint64_t low = bits & mask;
        const uint64_t sign = uint64_t{1} << (width - 1);
        const uint64_t asSigned = (low & sign) ? (low | ~mask) : low;
        if (out == low || out == asSigned) return true;
    }
    return false;
}

bool IsRangeEnd(double value, bool upper) {
    // For width 8 the upper ends are 127 and 255, the lower ends -128 and 0. At width 64 the -1 is
    // lost to rounding, just as when the caller converts the largest 64-bit integer to double, so
    // the two still match.
    for (const int width : {8, 16, 32, 64}) {
        const double half = std::ldexp(1.0, width - 1);
        if (upper ? (value == half - 1 || value == 2 * half - 1) : (value == -half || value == 0)) return true;
    }
    return false;
}

bool Kept(const nlohmann::json& read, const nlohmann::json& written, const std::string& path, std::string& error) {
    // Null and text carry no number to lose; readers may convert older shapes freely.
    if (read.is_null() || written.is_null()) return true;
    if (read.is_boolean() != written.is_boolean()) {
        error = fmt::format("{}: expected {}, got {}", MemberPath(path), written.is_boolean() ? "a boolean" : written.type_name(),
                            read.dump());
        return false;
    }
    if (read.is_object() && written.is_object()) {
        for (auto it = read.begin(); it != read.end(); ++it) {
            // Only members present on both sides are compared, so an unknown or renamed member in
            // the text does not fail the check.
            const auto out = written.find(it.key());
            if (out != written.end() && !Kept(*it, *out, path.empty() ? it.key() : path + "." + it.key(), error)) return false;
        }
        return true;
    }
    if (read.is_array() && written.is_array()) {
        // A reader may drop or merge entries; only lists it kept whole line up.
        if (read.size() != written.size()) return true;
        for (size_t i = 0; i < read.size(); ++i)
            if (!Kept(read[i], written[i], fmt::format("{}[{}]", path, i), error)) return false;
        return true;
    }
    if (!read.is_number() || !written.is_number() || written.is_number_float()) return true;
    if (read.is_number_float()) {
        const double d = read.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) {
            error = fmt::format("{}: {} is not a whole number", MemberPath(path), read.dump());
            return false;
        }
        // 1e3 written as 1000 passes. 3e9 written as 2147483647 passes as held at the upper end,
        // and -3.0 written as 0 as held at the lower, while 3e9 written as 5 is refused.
        const double out = written.is_number_unsigned() ? static_cast<double>(written.get<uint64_t>())
                                                        : static_cast<double>(written.get<int64_t>());
        // A reader that holds a number at its range's end on the same side says so itself.
        if (out == d || IsRangeEnd(out, d > 0)) return true;
        error = fmt::format("{}: {} is out of the member's range", MemberPath(path), read.dump());
        return false;
    }
    // Equality is tested first because IsWrapped reports equal bits of different JSON signedness:
    // a 5 parsed as unsigned and written by an int member would otherwise be refused. Other
    // changes pass unless they look like a cast: 300 written as 100 is accepted, 300 written as 44
    // is not.
    if (read == written || !IsWrapped(read, written)) return true;
    error = fmt::format("{}: {} is out of the member's range", MemberPath(path), read.dump());
    return false;
}

} // namespace

bool KeptByMapping(const nlohmann::json& read, const nlohmann::json& written, std::string& error) {
    return Kept(read, written, "", error);
}

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    std::free(name);
    return result;
}

} // namespace detail

PersistentRegistry& PersistentRegistry::Default() {
    static PersistentRegistry registry;
    return registry;
}

// typeid gives the object's dynamic class, so an unregistered subclass is not found through its
// registered base.
const PersistentType* PersistentRegistry::Find(const IPersistent& object) const { return Find(typeid(object)); }

const PersistentType* PersistentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const PersistentType* PersistentRegistry::FindByName(std::string_view name) const {
    for (const auto& type : types_)
        if (type->name() == name) return type.get();
    return nullptr;
}

std::vector<const PersistentType*> PersistentRegistry::Types() const {
    std::vector<const PersistentType*> out;
    out.reserve(types_.size());
    for (const auto& type : types_) out.push_back(type.get());
    return out;
}

PersistentType& PersistentRegistry::Add(std::string name, std::type_index type, EPersistenceContract contract) {
    // FieldKey joins type and field with '/', so a manual type named A/b would share its key with
    // field b of type A.
    if (name.empty() || name.find('/') != std::string::npos)
        throw std::invalid_argument("persistent type name must be non-empty and without '/': '" + name + "'");
    if (FindByName(name)) throw std::logic_error("persistent type registered twice: " + name);
    if (byType_.count(type)) throw std::logic_error("persistent class registered twice, now as " + name);
    // Both duplicate checks come before this, so a refused registration changes nothing. Each
    // entry has its own heap allocation, which keeps the pointers in byType_ and the returned
    // reference valid as the vector grows.
    types_.push_back(std::make_unique<PersistentType>(std::move(name), type, contract));
    byType_[type] = types_.back().get();
    return *types_.back();
}

} // namespace Orchardy::Scripts::Core
