#include "ViewFixture.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/view/SortingGroup.h"

#include <gtest/gtest.h>

namespace viewtest {
namespace {

using platform::view::SortingGroup;
using platform::view::SpriteRenderer;

// A group at order 5 holds a red piece at order 100 and a green piece at
// order -100 over it; a blue outsider sits at order 10.
struct Grouped : ViewFixture {
    Node* group = scene.CreateNode("Crack");
    SortingGroup* sorting = group->AddComponent<SortingGroup>();
    SpriteRenderer* low = nullptr;
    SpriteRenderer* high = nullptr;
    SpriteRenderer* outsider = AddSprite("Outsider", kBlue);

    Grouped() {
        sorting->setSortingOrder(5);
        outsider->setSortingOrder(10);
        Node* a = scene.CreateNode("High", group);
        high = a->AddComponent<SpriteRenderer>(SolidSprite(kRed));
        high->setSortingOrder(100);
        Node* b = scene.CreateNode("Low", group);
        low = b->AddComponent<SpriteRenderer>(SolidSprite(kGreen, 4));
        low->setSortingOrder(-100);
    }
};

TEST(SortingGroup, PiecesSortAsOneUnitAtTheGroupsOrder) {
    Grouped f;
    f.Frame();
    // The group (5) is under the outsider (10) although one piece says 100.
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    f.outsider->setSortingOrder(1);
    f.Frame();
    // Over the outsider now; inside the group the red piece (100) is over the green one (-100).
    EXPECT_COLOUR(f.At(0, 0), kRed);
    f.sorting->setEnabled(false);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kRed) << "without the group the pieces keep their own orders";
    f.high->setSortingOrder(-200);
    f.outsider->setSortingOrder(-300);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGreen);
}

TEST(SpriteRendererMaterial, OwnInstanceIsACopySharedOneIsNot) {
    ViewFixture f;
    auto* a = f.AddSprite("A", kRed, {-2, 0, 0});
    auto* b = f.AddSprite("B", kRed, {2, 0, 0});
    auto shared = platform::render::MaterialInstance::Create("Sprites/Default");
    a->setSharedMaterialInstance(shared);
    b->setSharedMaterialInstance(shared);
    shared->SetColor(platform::render::MaterialProperty::Id("_Color"), Color(0, 0, 1, 1));
    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), Rgba8(0, 0, 0, 255));
    EXPECT_COLOUR(f.At(2, 0), Rgba8(0, 0, 0, 255));

    // The own instance starts as a copy and leaves the shared one alone.
    b->materialInstance().SetColor(platform::render::MaterialProperty::Id("_Color"), Color::White());
    EXPECT_NE(b->sharedMaterialInstance(), shared);
    f.Frame();
    EXPECT_COLOUR(f.At(-2, 0), Rgba8(0, 0, 0, 255));
    EXPECT_COLOUR(f.At(2, 0), kRed);
}

} // namespace
} // namespace viewtest
