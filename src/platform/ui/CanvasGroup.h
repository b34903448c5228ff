#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/InterfaceChanges.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
class Node;
} // namespace platform::scene

namespace platform::ui {

// Fades, disables or makes click-through a whole subtree. Groups combine
// down the tree (alpha multiplies, the flags and) until a group that
// ignores its parents.
class CanvasGroup : public scene::Component {
public:
    // A flag that reads and assigns like a bool; a write that changes it
    // counts as a change of the groups (see interactionVersion).
    class InteractionFlag {
    public:
        InteractionFlag(bool value) : value_(value) {} // NOLINT: reads like the bool it replaces
        InteractionFlag& operator=(bool value);
        operator bool() const { return value_; } // NOLINT
    private:
        bool value_;
    };

    CanvasGroup() = default;
    // Template settings: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    explicit CanvasGroup(scene::ComponentSettings& settings);

    float alpha = 1;
    InteractionFlag interactable = true;
    InterfaceFlag blocksRaycasts = true;
    InteractionFlag ignoreParentGroups = false;

    // The combined values of every enabled group at or above `node`.
    static float EffectiveAlpha(const scene::Node& node);
    static bool AllowsInteraction(const scene::Node& node);
    static bool BlocksRaycasts(const scene::Node& node);

    // Moves on whenever what AllowsInteraction answers may have changed for
    // some node: a group's interactable or ignoreParentGroups written, or a
    // group enabled or disabled (added and destroyed included). Selectables
    // keep their answer until it moves or their node changes parent.
    static uint64_t interactionVersion();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform::ui
