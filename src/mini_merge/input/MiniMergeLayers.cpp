/*
 * Forwards the board's layer registration and numbering to the merge screen's layers, and stamps a
 * layer on a node tree by recursion, each parent before its children.
 */
#include "mini_merge/input/MiniMergeLayers.h"

#include "merge_screen/input/MergeScreenLayers.h"
#include "platform/scene/Node.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeLayers::Register() { MergeScreen::MergeScreenLayers::Register(); }

int MiniMergeLayers::MergeField() { return MergeScreen::MergeScreenLayers::kMergeField; }

void MiniMergeLayers::Apply(platform::scene::Node& root, int layer) {
    root.setLayer(layer);
    for (size_t i = 0; i < root.childCount(); ++i) Apply(*root.GetChild(i), layer);
}

} // namespace Orchardy::Scripts::MiniMerge
