/*
 * Checks that the two setters of RenderingUtils hand back the values they overwrote, in a form
 * that can be passed straight in again to undo the change. One test lifts a sprite renderer and a
 * canvas to another sorting layer and returns them, with orders first replaced and then added; the
 * other does the same with a node's layer number. Both run on a fixture that swaps the shared
 * sorting layer list for a known one and puts the old list back when it is destroyed.
 */
#include "ui/layout/RenderingUtils.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orchardy::Scripts::Core::RenderingUtils;
using platform::view::SortingLayers;

struct Layers : testing::Test {
    // The member initialiser runs before the body, so the old names are copied before Define
    // replaces them.
    Layers() : saved(SortingLayers::Names()) { SortingLayers::Define({"Default", "Field", "Lifted"}); }
    ~Layers() override { SortingLayers::Define(saved); }

    std::vector<std::string> saved;
    // Declaration order matters from here on: scenes is built on loop and scene comes out of
    // scenes, so loop must be constructed first and is destroyed last.
    platform::FrameLoop loop;
    platform::scene::SceneManager scenes{loop};
    platform::scene::Scene& scene = scenes.CreateScene("Field");
};

// The pot lifts its pieces and puts them back: the map the first call returns
// restores every renderer and canvas it touched, and only those.
TEST_F(Layers, SortingPlacesGoAndComeBackWithTheReturnedMap) {
    auto* sprite = scene.CreateNode("Pot")->AddComponent<platform::view::SpriteRenderer>();
    sprite->setSortingLayerName("Field");
    sprite->setSortingOrder(3);
    platform::scene::Node* canvasNode = scene.CreateNode("Label");
    canvasNode->AddComponent<platform::ui::RectTransform>();
    auto* canvas = canvasNode->AddComponent<platform::ui::Canvas>();
    canvas->setSortingOrder(7);
    auto* gone = scene.CreateNode("Gone")->AddComponent<platform::view::SpriteRenderer>();
    // Taken while the renderer still exists; after the destroy below, the map can hold this
    // reference where a raw pointer would dangle.
    const platform::scene::Ref<platform::scene::Component> goneRef(gone);
    platform::scene::Object::DestroyImmediate(&gone->node());
    auto* other = scene.CreateNode("Plain")->AddComponent<platform::ui::RectTransform>();

    struct Case {
        const char* name;
        bool additive;
        int spriteOrder;
        int canvasOrder;
    };
    // The sprite starts at order 3 and the canvas at 7, so adding 10 gives 13 and 17, while
    // replacing gives 10 for both. The second case relies on the first having restored those
    // starting orders.
    const Case cases[] = {{"replaced", false, 10, 10}, {"added", true, 13, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto previous = RenderingUtils::SetSortingLayer(
            {{sprite, {"Lifted", 10}}, {canvas, {"Lifted", 10}}, {goneRef, {"Lifted", 10}}, {other, {"Lifted", 10}}},
            c.additive);
        EXPECT_EQ(sprite->sortingLayerName(), "Lifted");
        EXPECT_EQ(sprite->sortingOrder(), c.spriteOrder);
        EXPECT_EQ(canvas->sortingLayer(), *SortingLayers::ValueOf("Lifted"));
        EXPECT_EQ(canvas->sortingOrder(), c.canvasOrder);
        ASSERT_EQ(previous.size(), 2u) << "the destroyed renderer and the plain component are skipped";
        // Entries keep the order of the input with the skipped ones left out, so index 0 is the
        // sprite and index 1 the canvas.
        EXPECT_EQ(previous[0].second, (RenderingUtils::SortingPlace{"Field", 3}));
        EXPECT_EQ(previous[1].second, (RenderingUtils::SortingPlace{"Default", 7}));

        // Called without the additive flag, so the saved orders count as absolute: in the added
        // case the sprite returns to 3, not to 13 + 3.
        const auto again = RenderingUtils::SetSortingLayer(previous);
        EXPECT_EQ(sprite->sortingLayerName(), "Field");
        EXPECT_EQ(sprite->sortingOrder(), 3);
        EXPECT_EQ(canvas->sortingLayer(), 0);
        EXPECT_EQ(canvas->sortingOrder(), 7);
        EXPECT_EQ(again[0].second, (RenderingUtils::SortingPlace{"Lifted", c.spriteOrder})) << "and the round trip returns the lift";
    }
}

TEST_F(Layers, NodeLayersChangeOnTheNodeAloneAndComeBack) {
    platform::scene::Node* parent = scene.CreateNode("Mortar");
    platform::scene::Node* child = scene.CreateNode("Pestle", parent);
    parent->setLayer(2);
    child->setLayer(4);
    const auto previous = RenderingUtils::SetLayer({{parent, 9}});
    EXPECT_EQ(parent->layer(), 9);
    EXPECT_EQ(child->layer(), 4) << "children keep theirs";
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous[0].second, 2);
    RenderingUtils::SetLayer(previous);
    EXPECT_EQ(parent->layer(), 2);
}

} // namespace
