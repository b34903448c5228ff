/*
 * Searches the loaded scenes depth-first for a node that is active in the hierarchy, matching the
 * first name at any depth and resolving the rest of a path below that node.
 */
#include "story/tutorial/window/TutorialTargetLookup.h"

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Orchardy::Scripts::Story {

namespace {

platform::scene::Node* FindBelow(platform::scene::Node& node, std::string_view first, std::string_view rest) {
    if (!node.activeInHierarchy()) return nullptr;
    if (node.name() == first) {
        platform::scene::Node* found = rest.empty() ? &node : node.Find(rest);
        // A match whose path is missing or inactive does not end the search: another node of the
        // same name may still lie deeper or further on.
        if (found && found->activeInHierarchy()) return found;
    }
    for (size_t i = 0; i < node.childCount(); ++i)
        if (platform::scene::Node* found = FindBelow(*node.GetChild(i), first, rest)) return found;
    return nullptr;
}

} // namespace

platform::scene::Node* FindActiveObject(const platform::scene::Node& anyNode, std::string_view nameOrPath) {
    if (nameOrPath.empty() || !anyNode.scene()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    // With no slash, npos + 1 would wrap to 0 and make rest the whole name. "Panel/Buy/Icon"
    // splits into "Panel" and "Buy/Icon".
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    const platform::scene::SceneManager& manager = anyNode.scene()->manager();
    for (size_t i = 0; i < manager.sceneCount(); ++i) {
        platform::scene::Scene* scene = manager.GetSceneAt(i);
        if (!scene) continue;
        for (platform::scene::Node* top : scene->GetRootNodes())
            if (platform::scene::Node* found = FindBelow(*top, first, rest)) return found;
    }
    return nullptr;
}

} // namespace Orchardy::Scripts::Story
