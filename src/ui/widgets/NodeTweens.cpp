/*
 * Picks the tween manager by following the node's scene to its frame loop; a node without a scene
 * gets the manager For() returns by default.
 */
#include "ui/widgets/NodeTweens.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenManager.h"

namespace Orchardy::Scripts::Core {

platform::tween::TweenManager* TweensOf(const platform::scene::Node& node) {
    platform::scene::Scene* scene = node.scene();
    if (!scene) return platform::tween::TweenManager::For();
    return platform::tween::TweenManager::For(&scene->manager().frameLoop());
}

} // namespace Orchardy::Scripts::Core
