/*
 * Switches components on and off and takes them out of their node, while the node's
 * ComponentRunner calls the hooks. setEnabled flips a flag and leaves Sync to work out which hook
 * follows. Destruction is queued or done at once, and both need a node. The runner then owns the
 * removed component and frees it when no scope is open.
 */
#include "platform/scene/Component.h"

#include "platform/scene/ExtensionChanges.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRunner.h"
#include "platform/scene/LiveComponentTypes.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::scene {

Component::~Component() {
    live_types::Leave(*this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Not attached yet (a template building it) or gone: the flag is all there is.
    if (!node_ || destroyed_) return;
    NoteExtensionChange(*node_);
    ComponentRunner& runner = node_->runner();
    ComponentRunner::Scope scope(runner);
    runner.Sync(*this);
}

void Component::DestroyDeferred() {
    if (!node_) {
        Log::Warning("[Scene] Destroy of a component that was never added to a node");
        return;
    }
    // From here the runner skips this component's Start, Update and LateUpdate, though OnDisable
    // and OnDestroy wait for the queue to run.
    destroyPending_ = true;
    node_->runner().QueueDestroy(*this);
}

void Component::DestroyNow() {
    if (!node_) {
        Log::Warning("[Scene] DestroyImmediate of a component that was never added to a node");
        return;
    }
    if (destroying_) return;
    Node& owner = *node_;
    ComponentRunner& runner = owner.runner();
    ComponentRunner::Scope scope(runner);
    destroying_ = true;
    // Has to precede MarkDestroyed, as Sync ignores destroyed components. With destroying_ set it
    // can call OnDisable but not Awake.
    runner.Sync(*this);
    // Marked first, so that an OnDestroy that destroys the node does not
    // reach this component a second time.
    MarkDestroyed();
    ++owner.componentsVersion_;
    owner.NoteChildChanged();
    NoteExtensionChange(owner);
    runner.RunOnDestroy(*this);
    if (listens_) {
        listens_ = false;
        --owner.ownListeners_;
        owner.AddListenerCount(-1);
    }
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    // Moved out before the erase, which would otherwise delete this object in mid-call.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    runner.Bury(std::move(owned));
}

} // namespace platform::scene
