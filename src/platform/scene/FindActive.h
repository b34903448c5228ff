#pragma once
#include <string_view>

namespace platform {
class WorldContext;
}

namespace platform::scene {

class Node;
class SceneManager;

// The first node, active in the hierarchy, named `nameOrPath` among the
// loaded scenes of one game (its frame loop's world), searched like the
// scene managers' type lookups: scenes in load order, then the persistent
// one, each depth first from its top-level nodes. A path "A/B/C" names a
// chain of direct children: "A" may be any active node at any depth, "B" an
// active child of it, "C" an active child of that; the first chain that
// exists wins, so an earlier "A" without the children does not hide a later
// one that has them. Empty names, an empty segment ("A//B") and inactive
// nodes are never found. Null when nothing matches.
Node* FindActive(const WorldContext& world, std::string_view nameOrPath);

// Every scene manager running on that world's frame loop, in the order they
// were made (usually one). Scene managers add and remove themselves.
struct SceneManagersOfWorld {
    static constexpr int kMax = 4;
    SceneManager* managers[kMax] = {};
    int count = 0;
    void Add(SceneManager& manager);
    void Remove(SceneManager& manager);
};

} // namespace platform::scene
