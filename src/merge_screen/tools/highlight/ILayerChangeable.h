#pragma once
#include <map>
#include <string>
#include <utility>

namespace platform::scene {
class Component;
class Node;
} // namespace platform::scene

namespace Orchardy::Scripts::MergeScreen::Tools {

// A merge-screen tool that a tutorial lifts above its dimming: its renderers
// and canvas onto another sorting place, its objects onto another render
// layer, and each back with what the lifting handed out. The maps are keyed
// by the tool's own pieces; putting back only looks up the pieces the tool
// still has, so a map may outlive a piece without harm.
class ILayerChangeable {
public:
    // Renderer or canvas → (sorting layer name, sorting order).
    using SortingData = std::map<platform::scene::Component*, std::pair<std::string, int>>;
    // Scene object → render layer.
    using LayerData = std::map<platform::scene::Node*, int>;

    virtual ~ILayerChangeable() = default;
    // Returns each moved piece's earlier place.
    virtual SortingData SetSortingLayer(const std::string& layer, int targetHighlightSortingOrder) = 0;
    virtual void SetSortingLayer(const SortingData& originalSortingData) = 0;
    // Returns each moved object's earlier layer.
    virtual LayerData SetLayer(int layer) = 0;
    virtual void SetLayer(const LayerData& layers) = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
