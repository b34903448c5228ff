#pragma once
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {

// Moves renderers and canvases to another sorting place, or nodes to another
// layer, for a while (the pot, the mortar and the flask lift their pieces
// above the field), and hands back what was there so the same call restores it:
//
//     auto previous = RenderingUtils::SetSortingLayer({{renderer, {"UI", 5}}});
//     ...
//     RenderingUtils::SetSortingLayer(previous);  // back where they were
class RenderingUtils {
public:
    struct SortingPlace {
        std::string layerName;
        int32_t order = 0;
        bool operator==(const SortingPlace&) const = default;
    };
    // In the order given, like the calls that build them.
    using SortingMap = std::vector<std::pair<platform::scene::Ref<platform::scene::Component>, SortingPlace>>;
    using LayerMap = std::vector<std::pair<platform::scene::Ref<platform::scene::Node>, int>>;

    RenderingUtils() = delete;

    // Each renderer (any drawable) or canvas gets the layer and the order,
    // with `isAdditive` the order added to its own. Returns the previous
    // place of each one touched; gone objects and other components are skipped.
    static SortingMap SetSortingLayer(const SortingMap& sortingLayer, bool isAdditive = false);
    // Sets each node's own layer (children are not touched); returns the previous layers.
    static LayerMap SetLayer(const LayerMap& layers);
};

} // namespace Orchardy::Scripts::Core
