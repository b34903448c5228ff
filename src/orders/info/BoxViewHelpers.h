#pragma once
#include "data/localization/LocalizationUtils.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/Node.h"

#include <fmt/format.h>

#include <exception>
#include <string>

// What the info box and the booster box share: finding their template parts,
// showing a part's parent, localized names, and ending one update on a fault.
namespace Orchardy::Scripts::Orders::BoxViewHelpers {

// Null for an empty path or a missing part.
template <class T>
T* FindOn(platform::scene::Node& root, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::scene::Node* found = root.Find(path);
    return found ? found->GetComponent<T>() : nullptr;
}

inline void SetParentShown(const platform::scene::Component* component, bool shown) {
    if (!component) return;
    if (platform::scene::Node* parent = component->node().parent()) parent->SetActive(shown);
}

// A missing key shows as itself.
inline std::string Localized(const std::string& key) { return Core::LocalizationUtils::GetLocalizedStringOr(key, key); }

// A fault of the balance or the template ends the one update, never the screen.
template <class F>
void Guarded(const char* view, const char* what, F&& action) {
    try {
        action();
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportErrorAsException(fmt::format("[{}] {}: {}", view, what, e.what()));
    }
}

} // namespace Orchardy::Scripts::Orders::BoxViewHelpers
