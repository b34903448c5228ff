#pragma once
#include "platform/scene/Object.h"

#include <cstddef>
#include <cstdint>

namespace platform::scene {

class Node;
class ComponentRunner;
class Component;

namespace live_types {
void Enter(Component& component);
void Leave(Component& component);
} // namespace live_types

// A behaviour attached to a node. The scene calls the hooks below:
//   Awake      once, the first time the node is active in the hierarchy
//              (whether or not the component is enabled);
//   OnEnable   whenever it becomes enabled while its node is active;
//   Start      once, before its first Update, in the first frame it is enabled;
//   Update / LateUpdate every frame while enabled, active and started
//              (a component that does not override one is dropped from
//              that hook's list after its first call);
//   OnDisable  whenever it stops being enabled-and-active (also before OnDestroy);
//   OnDestroy  once, when destroyed, if Awake ran.
// Hooks may activate, deactivate, create and destroy anything, themselves
// included; the runner re-checks state after every hook.
// The constructor runs before the component has a node: touch node() from
// Awake on. Constructors of components made from view templates must not have
// side effects, because loading a template builds each component once to
// check its settings.
class Component : public Object {
public:
    ~Component() override;

    Node& node() const { return *node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an active node, and past Awake: the state in which the
    // component ticks.
    bool isActiveAndEnabled() const { return enabledNotified_; }

    // Hooks for components that follow the tree: a rect transform, a layout
    // group, a renderer caching its world bounds. Called for components of the
    // node (and, for the parent hook, of every node below it).
    virtual void OnTransformParentChanged() {}
    virtual void OnTransformChildrenChanged() {}
    // Called after the node's world transform changed, through its own local
    // values or any ancestor's; only for components that return true from
    // wantsTransformChanged() (asked once, when the component is added), so
    // the tree pays nothing for components that do not listen.
    virtual void OnTransformChanged() {}
    virtual bool wantsTransformChanged() const { return false; }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void DestroyDeferred() override;
    void DestroyNow() override;

private:
    friend class Node;
    friend class ComponentRunner;
    friend void live_types::Enter(Component& component);
    friend void live_types::Leave(Component& component);

    // Private, so that no override can call them: the base versions mark the
    // component as one the runner need not call again, which only holds when
    // they are the final overriders. Overriding them stays open.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
    bool destroying_ = false;
    bool startQueued_ = false;
    bool listens_ = false;
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool ticking_ = false;
    size_t updateIndex_ = static_cast<size_t>(-1);
    size_t lateUpdateIndex_ = static_cast<size_t>(-1);
    size_t startIndex_ = static_cast<size_t>(-1);
    // Its type's slot in the census of living components (LiveComponentTypes),
    // -1 until it entered: kept here so that the census keeps no map of every
    // living component to update at each one built or destroyed.
    int32_t liveSlot_ = -1;
};

} // namespace platform::scene
