/*
 * Puts a skeleton on a UI canvas and follows it from the frame loop to the draw list. The scene is
 * built by hand: a canvas node, and under it a scaled holder carrying the graphic, whose player is
 * initialized directly with the arm. After half a second of frames the layout is updated and the
 * UI submitted, in that order, and the first quad is compared with the holder's world matrix.
 */
#include "SkeletonFixture.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::skeleton;

namespace {

// Answers any name with the same sprite, so no slot is dropped for want of one and both reach the
// list.
class BarAtlas final : public render::ISpriteSource {
public:
    BarAtlas() : sprite_(render::Sprite::FromTexture(render::Texture::CreateBlank(4, 4, "bar"))) {}
    const render::Sprite* FindSprite(std::string_view) const override { return &sprite_; }

private:
    render::Sprite sprite_;
};

} // namespace

TEST(SkeletonGraphic, DrawsInsideItsCanvasAndPlaysOnTheFrameLoop) {
    FrameLoop loop;
    scene::SceneManager scenes(loop);
    ui::UiSystem uiSystem(loop);
    scene::Scene& scene = scenes.CreateScene("Ui");
    BarAtlas atlas;

    scene::Node* root = scene.CreateNode("Canvas");
    root->AddComponent<ui::RectTransform>();
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->setSortingOrder(7);
    scene::Node* holder = root->CreateChild("Chest");
    holder->AddComponent<ui::RectTransform>();
    holder->setLocalPosition({200, 100, 0});
    holder->setLocalScale({10, 10, 1});
    auto* graphic = holder->AddComponent<SkeletonGraphic>();
    ASSERT_TRUE(graphic->player().Initialize(skeletontest::LoadArm(), nullptr, &atlas));
    graphic->setColor(Color(1, 1, 1, 0.5f));
    EXPECT_FALSE(graphic->raycastTarget);

    // Found through the interface the game's helpers use.
    ISkeletonAnimation* animated = holder->GetComponent<ISkeletonAnimation>();
    ASSERT_EQ(animated, graphic);
    animated->state()->SetAnimation(0, "sweep", false);
    loop.Step(30, 1.0 / 60);
    EXPECT_NEAR(animated->state()->GetCurrent(0)->trackTime, 0.5f, 1e-3f);

    uiSystem.UpdateLayout();
    render::DrawList list;
    uiSystem.Submit(list);
    ASSERT_EQ(list.Size(), 2u);
    const render::DrawItem& upper = list.Items()[0];
    EXPECT_EQ(upper.order, 7);
    // The upper slot declares no colour, so the alpha seen here is the one set on the graphic.
    EXPECT_NEAR(upper.tint.a, 0.5f, 1e-3f);
    // The upper bar's bottom-left corner in skeleton space, half way through the sweep (x + 5).
    const Vector2 expected = holder->worldMatrix().TransformPoint({5.0f, 9.5f});
    EXPECT_NEAR(upper.corners[0].x, expected.x, 0.05f);
    EXPECT_NEAR(upper.corners[0].y, expected.y, 0.05f);
}
