#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/TemplateProblem.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {

// The members of one settings object by key, in a flat list made once: a
// template's every instantiation reads its components' settings through it
// instead of walking the object's tree of keys again. Refers into `object`,
// which must outlive it unchanged.
class SettingsIndex {
public:
    explicit SettingsIndex(const nlohmann::json& object);
    const nlohmann::json* Find(std::string_view key) const;

private:
    struct Member {
        std::string_view key;
        const nlohmann::json* value;
    };
    std::vector<Member> members_;
};

// The settings of one component in a view template, as its constructor reads
// them. Every getter takes a fallback for a missing key; a key of the wrong
// type is reported as a problem (with its path in the tree) and yields the
// fallback, so one load lists every mistake at once. Keys the component never
// reads are reported too: they are typos or leftovers.
class ComponentSettings {
public:
    // `problems` may be null when the settings were checked before.
    ComponentSettings(const nlohmann::json& object, std::string path, std::vector<TemplateProblem>* problems);
    // Settings checked before, read through `index` (made from `object`);
    // `path` is referred to, not copied, and must outlive the settings.
    ComponentSettings(const nlohmann::json& object, const std::string& path, const SettingsIndex& index);
    ComponentSettings(const ComponentSettings&) = delete;
    ComponentSettings& operator=(const ComponentSettings&) = delete;

    const std::string& path() const { return *path_; }
    bool Has(std::string_view key) const;

    bool GetBool(std::string_view key, bool fallback);
    int GetInt(std::string_view key, int fallback);
    float GetFloat(std::string_view key, float fallback);
    std::string GetString(std::string_view key, std::string fallback);
    // [x, y]
    Vector2 GetVector2(std::string_view key, Vector2 fallback);
    // [x, y] or [x, y, z]; z keeps the fallback's when left out.
    Vector3 GetVector3(std::string_view key, Vector3 fallback);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
    Color GetColor(std::string_view key, Color fallback);
    // For settings richer than the above; null when missing.
    const nlohmann::json* GetRaw(std::string_view key);

    // Validation beyond types ("must be positive").
    void AddProblem(std::string_view key, std::string message);

    // Keys present but never read; called by the template loader. Only
    // settings given a problem list keep track of their reads: without one
    // (settings checked before) there are none to report.
    std::vector<std::string> UnreadKeys() const;

private:
    const nlohmann::json* Lookup(std::string_view key);
    void TypeProblem(std::string_view key, const char* expected);

    const nlohmann::json& object_;
    std::string ownPath_;
    const std::string* path_;
    std::vector<TemplateProblem>* problems_;
    const SettingsIndex* index_ = nullptr;
    // The members read so far, by where their values live in `object_`.
    std::vector<const nlohmann::json*> read_;
};

} // namespace platform::scene
