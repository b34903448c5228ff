#pragma once
#include "core/extensions/ListenerDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::Core {

// Component lookups that add what is missing, and the listener record of
// widget events.
class ReactiveUtils {
public:
    template <typename... Args>
    using ListenerDisposable = Core::ListenerDisposable<Args...>;

    // The component of type T on the node; a new one is added when there is none.
    template <typename T>
    static T* GetOrAddComponent(platform::scene::Node& obj) {
        if (T* existing = obj.GetComponent<T>()) return existing;
        return obj.AddComponent<T>();
    }

    // The same on the behaviour's node.
    template <typename T>
    static T* GetOrAddComponent(const platform::scene::Component& behaviour) {
        return GetOrAddComponent<T>(behaviour.node());
    }
};

} // namespace Orchardy::Scripts::Core
