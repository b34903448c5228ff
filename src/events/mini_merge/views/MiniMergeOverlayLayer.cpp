/*
 * Writes the overlay's layer number onto this component's node and, by recursion, onto the whole
 * tree below it.
 */
#include "events/mini_merge/views/MiniMergeOverlayLayer.h"

#include "platform/input/LayerMask.h"
#include "platform/scene/Node.h"

#include <string>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace {

void Stamp(platform::scene::Node& node, int layer) {
    // Apply runs again every frame, so nodes already on the layer are not rewritten.
    if (node.layer() != layer) node.setLayer(layer);
    for (size_t i = 0; i < node.childCount(); ++i) Stamp(*node.GetChild(i), layer);
}

} // namespace

void MiniMergeOverlayLayer::Register() { platform::input::LayerMask::SetLayerName(kLayer, std::string(kLayerName)); }

void MiniMergeOverlayLayer::Apply() { Stamp(node(), kLayer); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
