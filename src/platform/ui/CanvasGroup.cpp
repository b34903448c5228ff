#include "platform/ui/CanvasGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Calls `f` for every enabled group from `node` upwards, stopping after one
// that ignores its parents.
template <typename F>
void ForEachGroup(const scene::Node& node, F&& f) {
    for (const scene::Node* n = &node; n; n = n->parent()) {
        for (CanvasGroup* group : n->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            f(*group);
            if (group->ignoreParentGroups) return;
        }
    }
}

} // namespace

CanvasGroup::CanvasGroup(scene::ComponentSettings& settings)
    : alpha(std::clamp(settings.GetFloat("alpha", 1), 0.0f, 1.0f)),
      interactable(settings.GetBool("interactable", true)),
      blocksRaycasts(settings.GetBool("blocksRaycasts", true)),
      ignoreParentGroups(settings.GetBool("ignoreParentGroups", false)) {}

float CanvasGroup::EffectiveAlpha(const scene::Node& node) {
    float a = 1;
    ForEachGroup(node, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const scene::Node& node) {
    bool allowed = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycasts(const scene::Node& node) {
    bool blocks = true;
    ForEachGroup(node, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace platform::ui
