#pragma once
#include "core/extensions/AnimationSettings.h"

#include "platform/json/Reader.h"
#include "platform/math/Vector.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Orchardy::Scripts::MergeScreen::Tools::FlaskSettings {

// A tween setting of a template; missing members keep the defaults.
inline void Read(platform::scene::ComponentSettings& settings, const char* key, Core::AnimationSettings& out) {
    if (const nlohmann::json* raw = settings.GetRaw(key)) {
        platform::json::Reader reader(*raw, key);
        out.Read(reader);
    }
}

// A list of [x, y] or [x, y, z] points.
inline std::vector<platform::Vector3> ReadPoints(const nlohmann::json* raw) {
    std::vector<platform::Vector3> points;
    if (!raw || !raw->is_array()) return points;
    for (const auto& p : *raw) {
        if (!p.is_array() || p.size() < 2) continue;
        points.push_back({p[0].get<float>(), p[1].get<float>(), p.size() > 2 ? p[2].get<float>() : 0.0f});
    }
    return points;
}

// The component at a child path of a template's node; an empty path names the node itself, or nothing.
template <class T>
T* ComponentAt(platform::scene::Node& root, const std::string& path, bool emptyIsRoot = true) {
    if (path.empty() && !emptyIsRoot) return nullptr;
    platform::scene::Node* at = path.empty() ? &root : root.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

} // namespace Orchardy::Scripts::MergeScreen::Tools::FlaskSettings
