#pragma once
#include <string_view>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::MiniMerge {

// The board's physics layer and cell tags (the merge screen's numbering, so
// both boards' templates agree), and a helper that stamps a layer on a tree.
struct MiniMergeLayers {
    static constexpr std::string_view kMergeFieldName = "MergeField";
    static constexpr std::string_view kFullCellInteractionTag = "FullCellInteraction";
    static constexpr std::string_view kOnlySelectCellInteractionTag = "OnlySelectCellInteraction";

    // Names the layers (safe to call more than once).
    static void Register();
    static int MergeField();
    // The root and every descendant, inactive ones included, get `layer`.
    static void Apply(platform::scene::Node& root, int layer);
};

} // namespace Orchardy::Scripts::MiniMerge
