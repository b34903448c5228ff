#pragma once
#include "platform/math/Bounds.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform::input {
class Collider2D;
}
namespace platform::scene {
class Node;
class TemplateRegistry;
} // namespace platform::scene

namespace Orchardy::Scripts::Story {

// Markers a tutorial puts over field cells: each a copy of a marker template
// whose root holds a sprite mask (the cell shows through the dimmed field
// there) and whose collider, on the field's layer, stands for the cell to the
// field's pointer input once it is switched on and tagged.
class TutorialCellMarkers {
public:
    using CellOffset = std::pair<int32_t, int32_t>;
    // Offset → the marker's collider; a repeated offset keeps the later marker.
    using CellColliders = std::map<CellOffset, platform::input::Collider2D*>;

    static constexpr const char* kFullCellInteractionTag = "FullCellInteraction";
    static constexpr const char* kOnlyDropCellInteractionTag = "OnlyDropCellInteraction";

    TutorialCellMarkers() = delete;

    // A marker per offset under `parent`, at the cell's place and the
    // parent's depth, its collider off. `bounds` gets the box around every
    // marker's mask, an empty box at the origin when there is none. Throws
    // std::runtime_error for a missing template or one without a mask on its
    // root or without a collider.
    static CellColliders HighlightCells(const platform::scene::TemplateRegistry& templates, const std::string& templateKey,
                                        platform::scene::Node& parent, const std::vector<CellOffset>& cellsToHighlight,
                                        platform::Bounds& bounds);

    // Switches on the colliders of the given cells: the first offset of the
    // list fully usable, the others drop targets only, unless `everyCellUsable`
    // (a merge, which two equal items make whichever one is dragged). A cell
    // without a marker is logged and stays unusable.
    static void MakeCellsInteractable(const CellColliders& cells, const std::vector<CellOffset>& cellsToInteract,
                                      bool everyCellUsable = false);

    static platform::Vector3 CellPosition(CellOffset offset);
};

} // namespace Orchardy::Scripts::Story
