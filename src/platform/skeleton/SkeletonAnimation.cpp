/*
 * Connects a skeleton player to a scene node. The player reads its settings on construction, is
 * woken with the node's path, steps with the frame loop, and submits with the node's world matrix
 * and this component's sorting keys.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace platform::skeleton {

SkeletonAnimation::SkeletonAnimation(SkeletonLibrary& library, scene::ComponentSettings& settings) {
    player_.ReadSettings(library, settings);
    setSortingLayer(settings.GetInt("sortingLayer", 0));
    setSortingOrder(settings.GetInt("order", 0));
    const int culling = settings.GetInt("layer", 0);
    // A bad value is reported and also clamped: 40 adds a problem and gives 31. Unclamped, 256
    // would wrap to 0 in the cast.
    if (culling < 0 || culling > 31) settings.AddProblem("layer", "must be within 0..31");
    layer = static_cast<uint8_t>(std::clamp(culling, 0, 31));
}

void SkeletonAnimation::Awake() { player_.Wake(node().path()); }

void SkeletonAnimation::Update() { player_.StepFrame(node().scene()->manager().frameLoop()); }

void SkeletonAnimation::Submit(render::DrawList& list) {
    if (!isActiveAndEnabled()) return;
    player_.Submit(node().worldMatrix(), list, {sortingLayer(), sortingOrder(), layer, Color::White()});
}

} // namespace platform::skeleton
