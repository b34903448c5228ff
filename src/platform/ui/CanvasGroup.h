#pragma once
#include "platform/scene/Component.h"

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
    CanvasGroup() = default;
    // Template settings: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    explicit CanvasGroup(scene::ComponentSettings& settings);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined values of every enabled group at or above `node`.
    static float EffectiveAlpha(const scene::Node& node);
    static bool AllowsInteraction(const scene::Node& node);
    static bool BlocksRaycasts(const scene::Node& node);
};

} // namespace platform::ui
