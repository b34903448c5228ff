/*
 * Builds tutorial cell markers from templates under a scaled parent and checks their place, size,
 * layer and framing box, then how chosen ones are switched on. A MarkerWorld is set up for each
 * scenario: its constructor loads the two atlases, registers layers and component types, and after
 * that loads the marker templates. Mark then fills the box it is given and returns a map from cell
 * offset to collider. The colliders come out disabled, so the last test hands that map to
 * MakeCellsInteractable and reads enabled state and tag back through it.
 */
#include "merge_screen/pot_table/PotTableWorld.h"

#include "story/tutorial/field/TutorialCellMarkers.h"
#include "story/tutorial/window/TutorialWindowComponents.h"

#include "merge_field/model/HexCoordinates.h"
#include "merge_screen/input/MergeScreenLayers.h"
#include "platform/input/CircleCollider2D.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteAtlas.h"
#include "ui/layout/RenderingLayers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pottabletest;
using Orchardy::Scripts::MergeScreen::MergeScreenLayers;
using Orchardy::Scripts::Story::TutorialCellMarkers;
using Offset = TutorialCellMarkers::CellOffset;

namespace {

// The shipped marker templates under a parent that stands for the window's
// markers' parent: scaled and at its own depth, as a window's world part is.
struct MarkerWorld {
    // The component types are registered before the loop below loads the templates, because the
    // templates name their components by type. Atlases and templates are checked with EXPECT, so a
    // failed load is reported and the rest of the setup still runs.
    MarkerWorld() {
        const std::filesystem::path art = testsupport::SourceDir() / "assets" / "story" / "tutorial";
        EXPECT_TRUE(masks.Load(art / "TutorialMarkersAtlas.json", table.textures));
        EXPECT_TRUE(rings.Load(art / "TutorialSpriteAtlas.json", table.textures));
        table.ui.SetSprites(&sprites);
        MergeScreenLayers::Register();
        Orchardy::Scripts::Core::RenderingLayers::Define();
        Orchardy::Scripts::Story::RegisterTutorialWindowComponents(table.components);
        for (const char* name : {"TutorialCellHighlight", "TutorialCellVisualHighlight"}) {
            const auto loaded = table.templates.LoadFile(std::string("story/tutorial/") + name,
                                                         testsupport::SourceDir() / "assets" / "story" / "tutorial" / (std::string(name) + ".json"));
            EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        }
        parent = table.scene.CreateNode("CellHighlighters");
        // Neither value is neutral on purpose: a marker that simply inherited the scale would come
        // out at 2 instead of 1, and a marker left at depth 0 would differ from the parent's -2.
        parent->setLocalScale({2, 2, 1});
        parent->setPosition({0, 0, -2});
    }
    // The box is an output: what the caller had in it is replaced, even for an empty list of
    // cells. The map is keyed by offset, so it can hold fewer entries than the list has cells.
    TutorialCellMarkers::CellColliders Mark(const std::vector<Offset>& cells, platform::Bounds& bounds,
                                            const char* key = "story/tutorial/TutorialCellHighlight") {
        return TutorialCellMarkers::HighlightCells(table.templates, key, *parent, cells, bounds);
    }

    // The game's interface sheets that the markers draw from.
    struct Sheets final : platform::render::ISpriteSource {
        Sheets(const platform::render::SpriteAtlas* a, const platform::render::SpriteAtlas* b) : a(a), b(b) {}
        const platform::render::Sprite* FindSprite(std::string_view name) const override {
            // The first atlas wins when both know a name; the second one's answer is returned as
            // it is, including when it finds nothing.
            const platform::render::Sprite* found = a->FindSprite(name);
            return found ? found : b->FindSprite(name);
        }
        const platform::render::SpriteAtlas* a;
        const platform::render::SpriteAtlas* b;
    };

    PotTableWorld table;
    platform::render::SpriteAtlas masks, rings;
    // This takes the addresses of the two atlases while they are still empty. The constructor body
    // fills them in place, so later lookups see the loaded sprites. It has to be declared after
    // them, and a MarkerWorld must stay where it was built, since the pointers do not follow a
    // copy.
    Sheets sprites{&masks, &rings};
    platform::scene::Node* parent = nullptr;
};

platform::Vector3 Cell(Offset offset) { return TutorialCellMarkers::CellPosition(offset); }

TEST(TutorialCellMarkers, EachCellGetsAMarkerAtItsPlaceOnTheFieldsLayerWithItsColliderOff) {
    for (const char* key : {"story/tutorial/TutorialCellHighlight", "story/tutorial/TutorialCellVisualHighlight"}) {
        // A new world for each template key keeps the markers of the first key out of the second
        // round.
        MarkerWorld w;
        platform::Bounds bounds;
        const auto cells = w.Mark({{1, 2}, {3, 4}}, bounds, key);
        ASSERT_EQ(cells.size(), 2u) << key;
        for (const auto& [offset, collider] : cells) {
            // World position, not local: under a parent scaled by 2 the local one would have to be
            // half as large for the marker to stand on its cell.
            const platform::Vector3 at = collider->node().position();
            EXPECT_NEAR(at.x, Cell(offset).x, 1e-4f) << key;
            EXPECT_NEAR(at.y, Cell(offset).y, 1e-4f) << key;
            EXPECT_FLOAT_EQ(at.z, -2.0f) << key << ": at the parent's depth";
            EXPECT_NEAR(collider->node().lossyScale().x, 1.0f, 1e-4f) << key << ": a cell's size whatever the parent's scale";
            EXPECT_FALSE(collider->enabled()) << key << ": unusable until made so";
            EXPECT_TRUE(MergeScreenLayers::Is(collider->node().layer(), MergeScreenLayers::kMergeFieldName)) << key;
        }
        // The frame holds both cells, each about a cell wide.
        EXPECT_LE(bounds.min().x, Cell({1, 2}).x - 0.4f) << key;
        EXPECT_GE(bounds.max().x, Cell({3, 4}).x + 0.4f) << key;
        // For y the lower and the higher centre are picked with min and max, so the test does not
        // depend on which way rows run. The x checks above do take {3, 4} to lie to the right of
        // {1, 2}.
        EXPECT_LE(bounds.min().y, std::min(Cell({1, 2}).y, Cell({3, 4}).y) - 0.3f) << key;
        EXPECT_GE(bounds.max().y, std::max(Cell({1, 2}).y, Cell({3, 4}).y) + 0.3f) << key;
    }
}

TEST(TutorialCellMarkers, NoCellsFrameAnEmptyBoxAtTheOriginAndARepeatedCellKeepsItsLaterMarker) {
    MarkerWorld w;
    // Starts as a box that differs from the default one, so a call that left it untouched would
    // fail the comparison below.
    platform::Bounds bounds{{5, 5, 5}, {1, 1, 1}};
    EXPECT_TRUE(w.Mark({}, bounds).empty());
    EXPECT_EQ(bounds, platform::Bounds());

    // The same cell twice makes two child nodes but one map entry. The second marker replaces the
    // first in the map, and the first stays under the parent with no entry leading to it.
    const auto cells = w.Mark({{2, 2}, {2, 2}}, bounds);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(w.parent->childCount(), 2u) << "two markers are made";
    EXPECT_EQ(&cells.at({2, 2})->node(), w.parent->GetChild(1)) << "the map holds the later one";
}

TEST(TutorialCellMarkers, AMissingTemplateOrOneWithoutAMaskOnItsRootOrAColliderFailsTheMarking) {
    MarkerWorld w;
    platform::Bounds bounds;
    EXPECT_THROW(w.Mark({{1, 1}}, bounds, "story/tutorial/NoSuchMarker"), std::runtime_error);
    // Each template lacks one required part. The first has a mask but no collider. The second has
    // a collider, and its only mask sits on the child Deep, which shows that a mask below the root
    // does not count.
    const char* const broken[][2] = {
        {"story/tutorial/NoCollider", R"({"name": "NoCollider", "components": [{"type": "TutorialWorldMask", "sprite": "tutorial_cell_mask"}]})"},
        {"story/tutorial/NoMask", R"({"name": "NoMask", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]]}],
            "children": [{"name": "Deep", "components": [{"type": "TutorialWorldMask", "sprite": "tutorial_cell_mask"}]}]})"},
    };
    for (const auto& [key, json] : broken) {
        // The template itself must load without error, otherwise the throw expected next could
        // come from a missing template instead of the missing part.
        ASSERT_TRUE(w.table.templates.Load(key, nlohmann::json::parse(json)).ok()) << key;
        EXPECT_THROW(w.Mark({{1, 1}}, bounds, key), std::runtime_error) << key;
    }
}

// The first offset of the list is fully usable, wherever it occurs; every
// other a drop target; one without a marker only logged.
TEST(TutorialCellMarkers, UsableCellsAreTaggedByTheirPlaceInTheList) {
    struct Case {
        const char* what;
        std::vector<Offset> toInteract;
        std::map<Offset, std::string> tags; // "" stays off
    };
    const std::vector<Case> cases = {
        {"source and target", {{1, 1}, {2, 2}}, {{{1, 1}, "FullCellInteraction"}, {{2, 2}, "OnlyDropCellInteraction"}, {{3, 3}, ""}}},
        {"the first again later is full both times", {{1, 1}, {2, 2}, {1, 1}},
         {{{1, 1}, "FullCellInteraction"}, {{2, 2}, "OnlyDropCellInteraction"}, {{3, 3}, ""}}},
        {"a cell without a marker is skipped", {{9, 9}, {3, 3}}, {{{1, 1}, ""}, {{2, 2}, ""}, {{3, 3}, "OnlyDropCellInteraction"}}},
    };
    for (const Case& c : cases) {
        MarkerWorld w;
        platform::Bounds bounds;
        const auto cells = w.Mark({{1, 1}, {2, 2}, {3, 3}}, bounds);
        // Being first belongs to the place in the list, not to the first marker found. With {9,
        // 9}, {3, 3} the first offset has no marker, and {3, 3} still becomes a drop target only.
        // With {1, 1}, {2, 2}, {1, 1} the third item equals the first offset, so it is not
        // downgraded.
        TutorialCellMarkers::MakeCellsInteractable(cells, c.toInteract);
        for (const auto& [offset, tag] : c.tags) {
            // Each offset in the tags was marked above, so at() finds it; a missing marker would
            // end the test with an exception.
            const platform::input::Collider2D* collider = cells.at(offset);
            EXPECT_EQ(collider->enabled(), !tag.empty()) << c.what << " at " << offset.first << "," << offset.second;
            // For a cell that stays off only the disabled collider is checked, not which tag its
            // node carries.
            if (!tag.empty()) {
                EXPECT_TRUE(collider->node().CompareTag(tag)) << c.what << " at " << offset.first << "," << offset.second;
            }
        }
    }
}

} // namespace
