/*
 * Steps jump and mask inset tweens frame by frame and compares positions at the middle and end of
 * their flight. A jump adds the arc from JumpHeight to straight movement between start and goal.
 * Times are counted in frames: 30 of them make up the 0.5 seconds that the tweens here last.
 */
#include "TweenTestSupport.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using platform::scene::Node;

struct JumpTweens : tweentest::TweenFixture, testing::Test {
    // The loop comes from the base fixture, which is constructed before this member.
    platform::ui::UiSystem ui{loop};
};

TEST(JumpHeight, RisesToThePowerMidArcAndLandsAtEachArcsEnd) {
    struct Case {
        float t;
        int jumps;
        float height;
    };
    // Each arc is a parabola, 4 * power * u * (1 - u), with u the progress within that arc. At t =
    // 0.25 one jump of power 2 gives 4 * 2 * 0.25 * 0.75 = 1.5, while with two jumps u is 0.5 and
    // the height is 2. A count of 0 acts as 1.
    for (const Case& c : {Case{0, 1, 0}, Case{0.5f, 1, 2}, Case{0.25f, 1, 1.5f}, Case{1, 1, 0}, Case{0.25f, 2, 2},
                          Case{0.5f, 2, 0}, Case{0.75f, 2, 2}, Case{1, 2, 0}, Case{0.5f, 0, 2}})
        EXPECT_NEAR(JumpHeight(c.t, 2, c.jumps), c.height, 1e-5f) << c.t << " of " << c.jumps;
}

TEST_F(JumpTweens, ANodeJumpsOneArcToItsEnd) {
    Node* key = scene.CreateNode("Key");
    key->setPosition({0, 0, 0});
    // Starts below any height on the arc, so the first update replaces it.
    float peak = -1;
    Tween jump = DOJump(key, {10, 4, 0}, 3, 1, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
        const float above = key->position().y - key->position().x * 0.4f; // over the straight line
        peak = std::max(peak, above);
    });
    Frames(15);
    EXPECT_NEAR(key->position().x, 5, 1e-3f);
    EXPECT_NEAR(key->position().y, 2 + 3, 1e-3f) << "halfway: on the line plus the whole power";
    Frames(15);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(key->position(), Vector3(10, 4, 0));
    EXPECT_NEAR(peak, 3, 1e-3f);
}

TEST_F(JumpTweens, AJumpStartsWhereTheNodeIsAfterItsDelayAndCountsItsArcs) {
    Node* coin = scene.CreateNode("Coin");
    DOLocalJump(coin, {8, 0, 0}, 1, 2, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
    Frames(5);
    coin->setLocalPosition({4, 0, 0}); // moved during the delay: the jump starts here
    // Together with the 5 frames above this uses up the 15 frames of delay, so the next frame is
    // the first of the flight.
    Frames(10);
    Frames(8); // about a quarter of the way: top of the first of two arcs
    // 8 of 30 frames is 0.2667 of the way from 4 to 8, hence 4 + 4 * 0.2667 = 5.0667.
    EXPECT_NEAR(coin->localPosition().x, 5.0667f, 1e-2f);
    EXPECT_GT(coin->localPosition().y, 0.95f);
    Frames(7); // halfway: between the arcs, on the line
    EXPECT_NEAR(coin->localPosition().y, 0, 1e-3f);
    Frames(15);
    EXPECT_EQ(coin->localPosition(), Vector3(8, 0, 0));
}

TEST_F(JumpTweens, AnAnchoredRectJumpsInCanvasUnits) {
    Node* node = scene.CreateNode("Ticket");
    auto* rect = node->AddComponent<platform::ui::RectTransform>();
    rect->setAnchoredPosition({-100, 0});
    DOJumpAnchorPos(rect, {100, 0}, 50, 1, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(rect->anchoredPosition().x, 0, 1e-2f);
    EXPECT_NEAR(rect->anchoredPosition().y, 50, 1e-2f);
    Frames(15);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 0));
    EXPECT_FALSE(DOJumpAnchorPos(nullptr, {0, 0}, 1, 1, 1)) << "a missing rect gives an empty handle";
}

TEST_F(JumpTweens, MaskInsetsTweenAndCutTheClip) {
    Node* node = scene.CreateNode("Mask");
    auto* rect = node->AddComponent<platform::ui::RectTransform>();
    rect->setSizeDelta({200, 1300});
    auto* mask = node->AddComponent<platform::ui::RectMask2D>();
    // The fourth component is the top inset: 1300 - 1240 leaves a height of 60. The rect is
    // centred on the origin, so its bottom edge stays at -650.
    mask->setPadding({0, 0, 0, 1240});
    platform::Rect clip = mask->WorldClipRect();
    EXPECT_NEAR(clip.height, 60, 1e-3f) << "the top inset hides all but the bottom 60";
    EXPECT_NEAR(clip.y, -650, 1e-3f);
    DOPadding(mask, Vector4{}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(mask->padding().w, 620, 1e-2f);
    Frames(15);
    EXPECT_EQ(mask->padding(), Vector4{});
    EXPECT_NEAR(mask->WorldClipRect().height, 1300, 1e-3f);
    // The side insets add up to 300 on a width of 200, and the clip width stops at 0 instead of
    // becoming -100.
    mask->setPadding({150, 0, 150, 0});
    EXPECT_NEAR(mask->WorldClipRect().width, 0, 1e-3f) << "insets that meet leave nothing";
}

} // namespace
