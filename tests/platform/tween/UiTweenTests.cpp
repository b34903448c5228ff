/*
 * Runs interface tweens on real components, steps a set number of frames and compares the
 * components with the tween's end, midpoint or untouched parts. The fixture makes one panel with a
 * rect, and tests add a group or an image to the same node as needed. The expected values fix the
 * clock: 30 frames make up 0.5 seconds, so 15 frames finish a tween of 0.25.
 */
#include "TweenTestSupport.h"

#include "platform/scene/Object.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::tween;
using platform::Color;
using platform::Vector2;
using platform::scene::Node;
using platform::scene::Object;

struct UiTweens : tweentest::TweenFixture, testing::Test {
    platform::ui::UiSystem ui{loop};
    Node* node = scene.CreateNode("Panel");
    platform::ui::RectTransform* rect = node->AddComponent<platform::ui::RectTransform>();
};

TEST_F(UiTweens, RectTweensReachTheirEndsAndSingleAxesLeaveTheOtherAlone) {
    rect->setAnchoredPosition({10, 20});
    DOAnchorPos(rect, {110, -20}, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // Half of the 0.5 seconds on a linear ease gives the midpoint, (10 + 110) / 2 = 60.
    EXPECT_NEAR(rect->anchoredPosition().x, 60, 1e-3f);
    Frames(15);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(110, -20));

    // Three tweens share one rect for 15 frames; x must stay at the 110 reached above, since the
    // first of them drives y alone.
    DOAnchorPosY(rect, 0, 0.25f);
    DOAnchorMax(rect, {1, 1}, 0.25f);
    DOSizeDelta(rect, {300, 40}, 0.25f);
    Frames(15);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(110, 0));
    EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta(), Vector2(300, 40));
}

TEST_F(UiTweens, FadesAndColoursOfGroupsAndGraphics) {
    auto* group = node->AddComponent<platform::ui::CanvasGroup>();
    auto* image = node->AddComponent<platform::ui::Image>();
    image->setColor(Color(1, 0, 0, 1));
    DOFade(group, 0.0f, 0.5f);
    DOFade(image, 0.25f, 0.5f);
    Frames(30);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.25f)); // only the alpha moved

    DOColor(image, Color(0, 0, 1, 1), 0.5f);
    Frames(30);
    EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
}

TEST_F(UiTweens, TargetIsTheComponentAndADestroyedComponentEndsTheTweenQuietly) {
    auto* group = node->AddComponent<platform::ui::CanvasGroup>();
    bool completed = false, killed = false;
    DOFade(group, 0.0f, 1.0f).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    // The count of 1 shows that the tween is found by its component pointer. This kill is also
    // what sets killed, as the second tween below has no OnKill.
    EXPECT_EQ(tweens.KillTweensOf(group, false), 1);

    Tween alive = DOFade(group, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    Frames(10);
    Object::DestroyImmediate(group);
    Frames(60); // the setter must not touch the freed component
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);

    Object::Destroy(node);
    Frames(1);
    // Without a target the call gives back a tween that tests false.
    EXPECT_FALSE(DOAnchorPos(nullptr, {}, 1.0f));
}

} // namespace
