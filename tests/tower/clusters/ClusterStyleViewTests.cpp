/*
 * Checks how ClusterStyleView gathers the sprites under its node and what it then does with them:
 * measure bounds, fade, swap materials and merge them into one mesh. Tests add their pieces first
 * and call Setup() afterwards, so that the renderer lists and the bounds include them. Bodies and
 * light decor end up in separate lists, and the tests address each list on its own.
 */
#include "TowerClusterWorld.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace towertest {
namespace {

using platform::Vector3;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;

struct StyleView : TowerClusterWorld, ::testing::Test {};

TEST_F(StyleView, SetupCountsBodiesInBoundsAndKeepsLightDecorApart) {
    Node* root = scene.CreateNode("Style");
    AddPiece(root, "Left", {-1, 0, 0}, 20, 20);
    // Sizes count ten to a world unit: 20 by 40 is 2 by 4 units, which around (3, 1) covers x 2..4
    // and y -1..3.
    AddPiece(root, "Right", {3, 1, 0}, 20, 40);
    // The tag sends this piece to the non-collider list. Were it counted as a body, the bounds
    // would reach 10.5 on both axes.
    AddPiece(root, "Glow", {10, 10, 0}, 10, 10, ClusterStyleView::kLightDecorTag);
    root->CreateChild("Empty");
    Node* child = root->GetChild(0);
    // Only direct children are gathered. This sprite is far larger than its parent, so including
    // it would show in the bounds as well as in the count.
    scene.CreateNode("Grandchild", child)->AddComponent<platform::view::SpriteRenderer>(WhiteSprite(90, 90));
    auto* style = root->AddComponent<ClusterStyleView>();
    style->Setup();
    EXPECT_EQ(style->renderers().size(), 2u);
    EXPECT_EQ(style->nonColliderRenderers().size(), 1u);
    // Left covers -2..0 x -1..1, right 2..4 x -1..3; the glow and the grandchild do not count.
    EXPECT_EQ(style->bounds().min(), Vector3(-2, -1, 0));
    EXPECT_EQ(style->bounds().max(), Vector3(4, 3, 0));

    auto* bare = scene.CreateNode("Bare")->AddComponent<ClusterStyleView>();
    bare->Setup();
    // With no renderers the bounds collapse to zero size.
    EXPECT_EQ(bare->bounds().size(), Vector3());
}

TEST_F(StyleView, FadeUsesTheColourWhereThereIsOneElseShowsAboveFourFifths) {
    ClusterStyleView* style = MakeStyle("Style", {0, 0});
    auto* lamp = static_cast<platform::view::SpriteRenderer*>(style->nonColliderRenderers()[0]);
    style->SetNonColliderRenderersAlpha(0.3f);
    EXPECT_FLOAT_EQ(lamp->sharedMaterialInstance()->GetColor(MaterialProperty::Id("_Color")).a, 0.3f);
    // An alpha of 0.3 lies below the show threshold, yet the lamp stays enabled because its
    // material takes the fade.
    EXPECT_TRUE(lamp->enabled());

    // A renderer without a material of colour cannot fade: it is shown or not.
    struct Bare final : platform::view::Drawable {
        void Submit(platform::render::DrawList&) override {}
    };
    auto* bare = style->node().GetChild(0)->AddComponent<Bare>();
    style->extraRenderers() = {bare};
    // The comparison is strict: exactly 0.8 still hides and 0.81 shows. The last two cases switch
    // it off and on again.
    const std::pair<float, bool> cases[] = {{0.8f, false}, {0.81f, true}, {0.0f, false}, {1.0f, true}};
    for (auto [alpha, shown] : cases) {
        style->SetExtraRenderersAlpha(alpha);
        EXPECT_EQ(bare->enabled(), shown) << alpha;
    }
}

TEST_F(StyleView, EffectMaterialIsSharedAndDefaultsComeBack) {
    ClusterStyleView* style = MakeStyle("Style", {0, 0});
    Node* root = &style->node();
    AddPiece(root, "Second", {1, 0, 0}, 10, 10);
    style->Setup();
    auto own = MaterialInstance::Create("Sprites/Default", "Wood");
    // The material is assigned after Setup(), so getting it back below requires the defaults to be
    // recorded when the effect goes on.
    style->renderers()[0]->setSharedMaterialInstance(own);
    auto fx = MaterialInstance::Create("Effects/SpreadDissolve");
    style->SwitchMaterialsToFx(fx);
    for (auto* r : style->renderers()) EXPECT_EQ(r->sharedMaterialInstance(), fx);
    style->SwitchMaterialsToDefault();
    EXPECT_EQ(style->renderers()[0]->sharedMaterialInstance(), own);
    // Having no material is a default too and has to return as null, not as the effect or the
    // first piece's material.
    EXPECT_EQ(style->renderers()[1]->sharedMaterialInstance(), nullptr);
}

TEST_F(StyleView, CombinedMeshOffsetsEachSpritesIndicesInWorldSpace) {
    ClusterStyleView* style = MakeStyle("Style", {5, 0}, 2, 2);
    Node* root = &style->node();
    root->setLocalPosition({1, 0, 0});
    AddPiece(root, "Second", {0, 3, 0}, 10, 10);
    style->Setup();
    auto mesh = style->GetCombinedSpriteMesh();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 8u);
    ASSERT_EQ(mesh->triangles().size(), 12u);
    // Each sprite is a quad of 4 vertices and 6 indices. The second quad's vertices follow the
    // first's, so its indices are the same pattern plus 4; without the offset both would draw the
    // first quad.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(mesh->triangles()[6 + i], mesh->triangles()[i] + 4);
    // The body spans x 5..7 in the world (root at 1, body at 5, 2 wide), the second piece 0.5..1.5.
    EXPECT_EQ(mesh->bounds().min().x, 0.5f);
    EXPECT_EQ(mesh->bounds().max().x, 7);
    // The second piece is 1 unit tall around y = 3, so its top is at 3.5.
    EXPECT_EQ(mesh->bounds().max().y, 3.5f);

    auto local = ClusterStyleView::CombineSpriteRenderers(style->renderers(), nullptr, false);
    EXPECT_EQ(local->bounds().max().x, 1) << "untransformed: around each pivot";
    auto reused = std::make_shared<platform::render::Mesh>();
    // A mesh passed in is filled and handed back, so callers can keep one mesh across rebuilds.
    EXPECT_EQ(ClusterStyleView::CombineSpriteRenderers(style->renderers(), reused, true), reused);

    EXPECT_FALSE(ClusterStyleView::CombineSpriteRenderers({}, nullptr, true));
    auto* blank = scene.CreateNode("Blank")->AddComponent<platform::view::SpriteRenderer>();
    // A renderer without a sprite and a null entry are both skipped. With nothing left the result
    // is null, as for an empty list, and not an empty mesh.
    EXPECT_FALSE(ClusterStyleView::CombineSpriteRenderers({blank, nullptr}, nullptr, true));
}

} // namespace
} // namespace towertest
