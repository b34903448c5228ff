#pragma once
#include "platform/core/Log.h"
#include "platform/scene/Node.h"

#include <string>

namespace Orchardy::Scripts::UI::Hud {

// The counter or view a panel names by path; a named one that is missing is
// a template fault, logged with the panel that wanted it.
template <class T>
T* ViewAt(platform::scene::Node& root, const std::string& path, const char* what, const char* owner) {
    platform::scene::Node* found = path.empty() ? nullptr : root.Find(path);
    T* view = found ? found->GetComponent<T>() : nullptr;
    if (!view) platform::Log::Error("[{}] {}: no {} at \"{}\"", owner, root.path(), what, path);
    return view;
}

} // namespace Orchardy::Scripts::UI::Hud
