/*
 * Covers chosen field cells with masked markers, then opens some of them to pointer input. Control
 * runs in two steps: the first call builds the markers and returns their colliders keyed by cell
 * offset, and the second takes that map and enables and tags a subset. Nothing is kept between the
 * calls, so the caller must hold the map for as long as it needs it.
 */
#include "story/tutorial/field/TutorialCellMarkers.h"

#include "merge_field/model/HexCoordinates.h"
#include "core/reporting/DebugExtension.h"

#include "platform/input/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/view/SpriteMask.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace Orchardy::Scripts::Story {

platform::Vector3 TutorialCellMarkers::CellPosition(CellOffset offset) {
    return MergeField::HexCoordinatesExtension::ToPosition(MergeField::HexCoordinatesExtension::FromOffsetCoordinates(offset));
}

TutorialCellMarkers::CellColliders TutorialCellMarkers::HighlightCells(const platform::scene::TemplateRegistry& templates,
                                                                       const std::string& templateKey,
                                                                       platform::scene::Node& parent,
                                                                       const std::vector<CellOffset>& cellsToHighlight,
                                                                       platform::Bounds& bounds) {
    CellColliders cells;
    std::optional<platform::Bounds> joint;
    const float depth = parent.position().z;
    // Only x is read, so the parent's scale is taken as uniform. With a parent scale of 2, a
    // template scale of 1 becomes 0.5 locally and 1 in the world.
    const float parentScale = parent.lossyScale().x;
    for (const CellOffset& offset : cellsToHighlight) {
        platform::scene::Node* marker = templates.Instantiate(templateKey, parent);
        if (!marker) throw std::runtime_error(fmt::format("TutorialWindow: no cell marker template \"{}\"", templateKey));
        const platform::Vector3 p = CellPosition(offset);
        marker->setPosition({p.x, p.y, depth});
        marker->setRotation(0);
        // The template's size is meant in world units, whatever the parent's scale.
        if (parentScale != 0) marker->setLocalScale(marker->localScale() * (1.0f / parentScale));
        auto* collider = marker->GetComponentInChildren<platform::input::Collider2D>(true);
        if (!collider) throw std::runtime_error(fmt::format("TutorialWindow: cell marker \"{}\" has no collider", templateKey));
        collider->setEnabled(false);
        cells[offset] = collider;
        // The mask on the root is what lets the cell show through the dimming,
        // so its shape is the marker's frame.
        const auto* mask = marker->GetComponent<platform::view::SpriteMask>();
        if (!mask) throw std::runtime_error(fmt::format("TutorialWindow: cell marker \"{}\" has no sprite mask on its root", templateKey));
        const platform::Rect r = mask->bounds();
        // Turns corner plus size into two corners: a rect at (1, 2) sized 3 by 4 spans (1, 2) to
        // (4, 6), flat at the parent's depth.
        const platform::Bounds frame = platform::Bounds::MinMax({r.x, r.y, depth}, {r.x + r.width, r.y + r.height, depth});
        // The first frame seeds the box; growing a default one would pull the origin into it.
        if (joint) joint->Encapsulate(frame);
        else joint = frame;
    }
    bounds = joint.value_or(platform::Bounds());
    return cells;
}

void TutorialCellMarkers::MakeCellsInteractable(const CellColliders& cells, const std::vector<CellOffset>& cellsToInteract,
                                                bool everyCellUsable) {
    for (const CellOffset& offset : cellsToInteract) {
        const auto found = cells.find(offset);
        // A null collider in the map counts as a missing marker.
        if (found == cells.end() || !found->second) {
            Core::DebugExtension::LogError(
                fmt::format("TutorialWindow: Can't find cell view for offset {0}", fmt::format("({}, {})", offset.first, offset.second)));
            continue;
        }
        found->second->setEnabled(true);
        // Compared by value with the list's first entry, even if that one was skipped: for (1, 2),
        // (3, 4) only (1, 2) gets the full tag.
        const bool usable = everyCellUsable || offset == cellsToInteract.front();
        // The tag goes on the collider's own node, which may be a child of the marker's root.
        found->second->node().setTag(usable ? kFullCellInteractionTag : kOnlyDropCellInteractionTag);
    }
}

} // namespace Orchardy::Scripts::Story
