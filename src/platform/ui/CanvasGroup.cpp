#include "platform/ui/CanvasGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/ui/CanvasNode.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::ui {
namespace {

// Calls `f` for every enabled group from `node` upwards, stopping after one
// that ignores its parents.
// A node the interface already walked keeps its groups in its canvas cache;
// only the others (above the root canvases) are searched component by component.
template <typename F>
void ForEachGroup(const scene::Node& node, F&& f) {
    for (const scene::Node* n = &node; n; n = n->parent()) {
        bool stop = false;
        const auto visit = [&](CanvasGroup& group) {
            if (stop || !group.enabled()) return;
            f(group);
            stop = group.ignoreParentGroups;
        };
        if (n->extension()) {
            for (CanvasGroup* group : CanvasNode::Of(*n).groups) visit(*group);
        } else {
            n->ForEachComponent<CanvasGroup>(visit);
        }
        if (stop) return;
    }
}

uint64_t g_interactionVersion = 0;

} // namespace

CanvasGroup::InteractionFlag& CanvasGroup::InteractionFlag::operator=(bool value) {
    if (value != value_) ++g_interactionVersion;
    value_ = value;
    return *this;
}

uint64_t CanvasGroup::interactionVersion() { return g_interactionVersion; }

void CanvasGroup::OnEnable() { ++g_interactionVersion; }

void CanvasGroup::OnDisable() { ++g_interactionVersion; }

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
