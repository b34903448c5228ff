/*
 * Finds a node by name or path: FindActive splits the path, then tries the root nodes of each
 * manager's scenes in order and returns the first match. SearchFrom looks for a node that can
 * start the chain, and MatchDown follows the remaining names from there, backtracking when a
 * branch fails. The managers come from a list stored in the world; a world without one yields
 * null.
 */
#include "platform/scene/FindActive.h"

#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <vector>

namespace platform::scene {
namespace {

// Keeps empty segments, so "A//B" gives "A", "" and "B" and the caller can refuse it. The views
// point into `path`.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return names;
}

// The first active chain of children below `node` naming `rest` in order.
Node* MatchDown(Node& node, const std::vector<std::string_view>& names, size_t next) {
    if (next == names.size()) return &node;
    for (size_t i = 0; i < node.childCount(); ++i) {
        Node& child = *node.GetChild(i);
        // Siblings may share a name: when the chain breaks below one of them, the loop goes on to
        // the next.
        if (!child.activeSelf() || child.name() != names[next]) continue;
        if (Node* found = MatchDown(child, names, next + 1)) return found;
    }
    return nullptr;
}

// Depth first over active nodes: `node` itself, then its children in order.
Node* SearchFrom(Node& node, const std::vector<std::string_view>& names) {
    // Nothing below an inactive node is active in the hierarchy, so the whole subtree can be
    // skipped.
    if (!node.activeInHierarchy()) return nullptr;
    if (node.name() == names.front())
        if (Node* found = MatchDown(node, names, 1)) return found;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (Node* found = SearchFrom(*node.GetChild(i), names)) return found;
    return nullptr;
}

} // namespace

void SceneManagersOfWorld::Add(SceneManager& manager) {
    if (count == kMax) {
        Log::Error("[Scene] more than {} scene managers on one frame loop; lookups by name miss the last", kMax);
        return;
    }
    managers[count++] = &manager;
}

void SceneManagersOfWorld::Remove(SceneManager& manager) {
    for (int i = 0; i < count; ++i) {
        if (managers[i] != &manager) continue;
        // Closes the gap so that the rest keep their order: removing A from {A, B, C} leaves {B,
        // C, null}.
        for (int j = i + 1; j < count; ++j) managers[j - 1] = managers[j];
        managers[--count] = nullptr;
        return;
    }
}

Node* FindActive(const WorldContext& world, std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const auto names = SplitPath(nameOrPath);
    for (const std::string_view name : names)
        if (name.empty()) return nullptr;
    const SceneManagersOfWorld* managers = world.Find<SceneManagersOfWorld>();
    if (!managers) return nullptr;
    for (int m = 0; m < managers->count; ++m) {
        for (Scene* scene : managers->managers[m]->SearchOrder())
            for (Node* root : scene->GetRootNodes())
                if (Node* found = SearchFrom(*root, names)) return found;
    }
    return nullptr;
}

} // namespace platform::scene
