#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace platform::ui {

class PointerEventData;

// Delivers one event to the handlers on a node. Only enabled components on
// active nodes handle events; a handler destroyed by an earlier one on the
// same node is skipped.
class ExecuteEvents {
public:
    template <typename Handler>
    using Function = void (Handler::*)(PointerEventData&);

    // True when some handler on `target` ran.
    template <typename Handler>
    static bool Execute(scene::Node* target, PointerEventData& data, Function<Handler> function) {
        if (!target || !target->activeInHierarchy()) return false;
        std::vector<scene::Ref<scene::Component>> live;
        std::vector<Handler*> handlers = target->GetComponents<Handler>();
        for (Handler* h : handlers) live.emplace_back(dynamic_cast<scene::Component*>(h));
        bool handled = false;
        for (size_t i = 0; i < handlers.size(); ++i) {
            scene::Component* component = live[i].get();
            if (!component || !component->isActiveAndEnabled()) continue;
            (handlers[i]->*function)(data);
            handled = true;
        }
        return handled;
    }

    // Bubbles from `root` upwards; the node that handled it, or null.
    template <typename Handler>
    static scene::Node* ExecuteHierarchy(scene::Node* root, PointerEventData& data, Function<Handler> function) {
        scene::Node* target = GetEventHandler<Handler>(root);
        if (!target) return nullptr;
        Execute<Handler>(target, data, function);
        return target;
    }

    template <typename Handler>
    static bool CanHandle(const scene::Node* node) {
        if (!node || !node->activeInHierarchy()) return false;
        bool found = false;
        node->ForEachComponent<Handler>([&](Handler& h) {
            const auto* component = dynamic_cast<const scene::Component*>(&h);
            found = found || (component && component->isActiveAndEnabled());
        });
        return found;
    }

    // The first node from `root` upwards with an enabled handler.
    template <typename Handler>
    static scene::Node* GetEventHandler(scene::Node* root) {
        for (scene::Node* n = root; n; n = n->parent())
            if (CanHandle<Handler>(n)) return n;
        return nullptr;
    }
};

} // namespace platform::ui
