/*
 * Reads typed component settings out of one JSON object. The typed getters find their value
 * through Lookup and return the fallback when the key is absent or the value has the wrong form.
 * With a problem list, a wrong form is also reported and each value looked up is remembered, so
 * UnreadKeys can name the leftovers once the getters have run. With a SettingsIndex, lookups go
 * through its prepared member list and nothing is reported or remembered.
 */
#include "platform/scene/ComponentSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace platform::scene {

namespace {

// Checks the whole array before writing, so a failed read leaves `out` and `count` untouched.
// `out` needs room for maxCount floats; slots past the array's length keep what the caller put
// there.
bool ReadFloats(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out, size_t& count) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (const auto& item : v)
        if (!item.is_number()) return false;
    count = v.size();
    for (size_t i = 0; i < count; ++i) out[i] = v[i].get<float>();
    return true;
}

} // namespace

// Stores pointers to the values, so the JSON object must outlive the index and stay unchanged.
// Anything but an object gives an empty index, in which every key is absent.
SettingsIndex::SettingsIndex(const nlohmann::json& object) {
    if (!object.is_object()) return;
    members_.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) members_.push_back({it.key(), &it.value()});
}

const nlohmann::json* SettingsIndex::Find(std::string_view key) const {
    for (const Member& member : members_)
        if (member.key == key) return member.value;
    return nullptr;
}

ComponentSettings::ComponentSettings(const nlohmann::json& object, std::string path,
                                     std::vector<TemplateProblem>* problems)
    : object_(object), ownPath_(std::move(path)), path_(&ownPath_), problems_(problems) {}

// Borrows the path and the index, so both must outlive this reader.
ComponentSettings::ComponentSettings(const nlohmann::json& object, const std::string& path, const SettingsIndex& index)
    : object_(object), path_(&path), problems_(nullptr), index_(&index) {}

bool ComponentSettings::Has(std::string_view key) const {
    // A key only asked about here is not remembered as read, so UnreadKeys still lists it.
    if (index_) return index_->Find(key) != nullptr;
    return object_.is_object() && object_.find(key) != object_.end();
}

// Every component built from a template reads its settings here, so a read
// makes no copy of its key: the member is found by the key as given and, while
// the settings are being checked, remembered by where its value lives. Built
// from a checked template (no problem list) nothing is remembered: each
// window's every component would pay for a list no one asks for.
const nlohmann::json* ComponentSettings::Lookup(std::string_view key) {
    if (index_) return index_->Find(key);
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    if (it == object_.end()) return nullptr;
    const nlohmann::json* value = &*it;
    if (problems_ && std::find(read_.begin(), read_.end(), value) == read_.end()) read_.push_back(value);
    return value;
}

void ComponentSettings::AddProblem(std::string_view key, std::string message) {
    if (!problems_) return;
    // With path "root.label", a problem on key "size" is filed under "root.label.size".
    problems_->push_back({*path_ + "." + std::string(key), std::move(message)});
}

void ComponentSettings::TypeProblem(std::string_view key, const char* expected) {
    AddProblem(key, std::string("expected ") + expected);
}

bool ComponentSettings::GetBool(std::string_view key, bool fallback) {
    const nlohmann::json* v = Lookup(key);
    // Only a missing key is silent. An explicit null is a value of the wrong type and gets
    // reported.
    if (!v) return fallback;
    if (!v->is_boolean()) {
        TypeProblem(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

int ComponentSettings::GetInt(std::string_view key, int fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    // Compared as 64 bits before narrowing, so 3000000000 is reported instead of being cut to fit
    // an int. 2.0 is refused too, as JSON holds it as a floating-point number.
    const bool fits = v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                      v->get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        TypeProblem(key, "an integer");
        return fallback;
    }
    return v->get<int>();
}

float ComponentSettings::GetFloat(std::string_view key, float fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        TypeProblem(key, "a number");
        return fallback;
    }
    return v->get<float>();
}

std::string ComponentSettings::GetString(std::string_view key, std::string fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        TypeProblem(key, "a string");
        return fallback;
    }
    return v->get<std::string>();
}

Vector2 ComponentSettings::GetVector2(std::string_view key, Vector2 fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    float f[2];
    size_t n = 0;
    if (!ReadFloats(*v, 2, 2, f, n)) {
        TypeProblem(key, "[x, y]");
        return fallback;
    }
    return {f[0], f[1]};
}

Vector3 ComponentSettings::GetVector3(std::string_view key, Vector3 fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    // A two-number array keeps the fallback's z: [4, 5] with fallback (1, 2, 7) gives (4, 5, 7).
    float f[3] = {0, 0, fallback.z};
    size_t n = 0;
    if (!ReadFloats(*v, 2, 3, f, n)) {
        TypeProblem(key, "[x, y] or [x, y, z]");
        return fallback;
    }
    return {f[0], f[1], f[2]};
}

Color ComponentSettings::GetColor(std::string_view key, Color fallback) {
    const nlohmann::json* v = Lookup(key);
    if (!v) return fallback;
    if (v->is_string()) {
        // A string that does not parse as a color falls through to the problem below.
        if (auto color = Color::FromHex(v->get<std::string>())) return *color;
    } else {
        // Alpha starts at 1, so [0.2, 0.4, 0.6] comes out opaque whatever the fallback's alpha is.
        float f[4] = {0, 0, 0, 1};
        size_t n = 0;
        if (ReadFloats(*v, 3, 4, f, n)) return {f[0], f[1], f[2], f[3]};
    }
    TypeProblem(key, "\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    return fallback;
}

// Counts as a read like the typed getters, but checking the value's type is left to the caller.
// Null when the key is absent.
const nlohmann::json* ComponentSettings::GetRaw(std::string_view key) { return Lookup(key); }

std::vector<std::string> ComponentSettings::UnreadKeys() const {
    std::vector<std::string> out;
    // Without a problem list no reads were remembered, and every key would wrongly look unread.
    if (!problems_ || !object_.is_object()) return out;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), &it.value()) == read_.end()) out.push_back(it.key());
    return out;
}

} // namespace platform::scene
