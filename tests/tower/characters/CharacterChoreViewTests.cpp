/*
 * Tests the chore bubble of a tower character: what it shows, which values it follows, how it
 * takes a tap and how it grows and shrinks. Each test builds its own TowerScreenWorld and calls
 * Setup on the bubble; values changed after that must reach the bubble without another call. In
 * coming-soon mode the text counts coins up to 1500, and in chore mode it shows the requirement's
 * progress over its goal. Animations move only as the tests step the world's loop.
 */
#include "tower/characters/TowerScreenWorld.h"

#include "ui/rewards/RedNotifier.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Text.h"

namespace towertest {
namespace {

// The tests fill this by position, so the order of the fields matters: text, notifier, aura, coin,
// flask.
struct BubbleLook {
    std::string text;
    bool notifier, aura;
    bool coinIcon, flaskIcon;
};

BubbleLook LookOf(Tower::CharacterChoreView& bubble) {
    // The icons are looked up by their path in the node tree, so these names must match the
    // bubble's template.
    platform::scene::Node& icons = *bubble.node().Find("Bubble/Icons");
    return {bubble.textView()->text(), bubble.redNotifier()->node().activeSelf(), bubble.auraFlare()->activeSelf(),
            icons.Find("Coin")->activeSelf(), icons.Find("Flask")->activeSelf()};
}

// Compares part by part, so that a failure names the part that differs and the others are still
// checked.
void ExpectLook(Tower::CharacterChoreView& bubble, const BubbleLook& expected) {
    const BubbleLook seen = LookOf(bubble);
    EXPECT_EQ(seen.text, expected.text);
    EXPECT_EQ(seen.notifier, expected.notifier) << "red notifier";
    EXPECT_EQ(seen.aura, expected.aura) << "aura";
    EXPECT_EQ(seen.coinIcon, expected.coinIcon) << "coin icon";
    EXPECT_EQ(seen.flaskIcon, expected.flaskIcon) << "flask icon";
}

TEST(CharacterChoreViewTest, ComingSoonCountsTheCoinsAgainstTheThreshold) {
    struct Case {
        int coins;
        BubbleLook look;
    };
    // One coin short shows no reward signs; 2000 coins are cut to 1500 in the text and turn on the
    // notifier and the aura.
    for (const Case& c : {Case{1499, {"1499/1500", false, false, true, false}},
                          Case{2000, {"1500/1500", true, true, true, false}},
                          Case{0, {"0/1500", false, false, true, false}}}) {
        SCOPED_TRACE(c.coins);
        TowerScreenWorld world;
        world.progress->comingSoon = true;
        // Index 1 shows the flask in chore mode, so this proves that coming-soon mode keeps the
        // coin whatever the index.
        world.progress->state.choreIndexRx.SetValue(1);
        world.wallet->coins.Set(c.coins, c.coins);
        Tower::CharacterChoreView* bubble = world.Bubble();
        ASSERT_TRUE(bubble);
        bubble->Setup();
        ExpectLook(*bubble, c.look);
    }
}

TEST(CharacterChoreViewTest, ComingSoonFollowsTheCoinsHeld) {
    TowerScreenWorld world;
    world.progress->comingSoon = true;
    world.wallet->coins.Set(1400, 1400);
    Tower::CharacterChoreView* bubble = world.Bubble();
    bubble->Setup();
    world.wallet->coins.Set(1600, 1600);
    ExpectLook(*bubble, {"1500/1500", true, true, true, false});
}

TEST(CharacterChoreViewTest, ChoreModeShowsProgressOverGoalAndFollowsEachChoresRequirement) {
    TowerScreenWorld world;
    world.progress->requirement = std::make_shared<Requirement>(120, 200);
    Tower::CharacterChoreView* bubble = world.Bubble();
    ASSERT_TRUE(bubble);
    bubble->Setup();
    ExpectLook(*bubble, {"120/200", false, false, true, false});

    // 260 is past the goal of 200, and the text stops at the goal.
    world.progress->requirement->progress_.SetValue(260);
    world.progress->fulfilled.SetValue(true);
    ExpectLook(*bubble, {"200/200", true, true, true, false});

    // SwitchChore replaces the requirement that the progress holds; this pointer keeps the old one
    // alive so that it can still be changed below.
    const std::shared_ptr<Requirement> first = world.progress->requirement;
    world.progress->fulfilled.SetValue(false);
    world.progress->SwitchChore(1, std::make_shared<Requirement>(1, 3));
    ExpectLook(*bubble, {"1/3", false, false, false, true});

    world.progress->requirement->progress_.SetValue(2);
    EXPECT_EQ(bubble->textView()->text(), "2/3") << "the new chore's requirement is followed";
    first->progress_.SetValue(5);
    EXPECT_EQ(bubble->textView()->text(), "2/3") << "the old one no longer is";

    world.progress->requirement->progress_.SetValue(3);
    world.progress->fulfilled.SetValue(true);
    ExpectLook(*bubble, {"3/3", true, true, false, true});
}

TEST(CharacterChoreViewTest, ANewDayAtTheSameIndexFollowsItsOwnRequirement) {
    TowerScreenWorld world;
    Tower::CharacterChoreView* bubble = world.Bubble();
    bubble->Setup();
    // The new requirement goes in before the day id changes, because the day's change is what
    // makes the bubble look for it. The chore index stays as it was, so following the index alone
    // would miss this.
    world.progress->requirement = std::make_shared<Requirement>(40, 100);
    world.progress->state.dayIdRx.SetValue("day_2");
    EXPECT_EQ(bubble->textView()->text(), "40/100");
    world.progress->requirement->progress_.SetValue(70);
    EXPECT_EQ(bubble->textView()->text(), "70/100");
}

TEST(CharacterChoreViewTest, ATapClicksAndOpensTheDaysProgress) {
    TowerScreenWorld world;
    Tower::CharacterChoreView* bubble = world.Bubble();
    bubble->Setup();
    platform::ui::PointerEventData click;
    bubble->choreButton()->OnPointerClick(click);
    EXPECT_EQ(world.progress->shown, 1);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
}

// A finger on the bubble in the world, through the tower camera and the event system.
TEST(CharacterChoreViewTest, ATapOnTheBubbleInTheWorldReachesItsButton) {
    TowerScreenWorld world;
    auto* events = world.scene.CreateNode("EventSystem")->AddComponent<platform::ui::EventSystem>();
    Tower::CharacterChoreView* bubble = world.Bubble();
    bubble->node().setPosition({1, 4, 0});
    bubble->Setup();
    // 30 steps of 0.02 s let the bubble finish growing, and the layout is then brought up to date
    // before the taps are aimed at it.
    world.loop.Step(30, 0.02f);
    world.ui.UpdateLayout();
    auto tap = [&](platform::Vector2 worldPoint) {
        platform::ui::PointerInput input;
        input.position = world.camera->camera().WorldToScreenPoint(worldPoint);
        input.touch = true;
        input.pointerId = 0;
        // A click takes a press and a release at the same point; each is processed before the next
        // is queued.
        for (auto phase : {platform::ui::PointerInput::Phase::Down, platform::ui::PointerInput::Phase::Up}) {
            input.phase = phase;
            events->Enqueue(input);
            events->ProcessQueued();
        }
    };
    // The miss comes first and must leave the count at zero, so the one opening and the one sound
    // checked below belong to the second tap.
    tap({-1.5f, 4.4f});
    EXPECT_EQ(world.progress->shown, 0) << "beside the bubble";
    tap({1, 4.45f});
    EXPECT_EQ(world.progress->shown, 1);
    EXPECT_EQ(world.sounds->played, std::vector<std::string>{"ClickClip"});
}

TEST(CharacterChoreViewTest, ShowGrowsToTheAuthoredScaleAndHideShrinksFromWhereItIs) {
    TowerScreenWorld world;
    Tower::CharacterChoreView* bubble = world.Bubble();
    platform::scene::Node& node = bubble->node();
    // Read before Setup, which starts the show, so this is the template's own scale and not one
    // the animation has touched.
    const float authored = node.localScale().x;
    bubble->Setup();
    world.loop.Step(40, 0.01f);
    EXPECT_FLOAT_EQ(node.localScale().x, authored) << "set up, it shows";
    bubble->Show();
    // Show puts the scale to zero at once, before the loop takes a step.
    EXPECT_EQ(node.localScale().x, 0);
    world.loop.Step(10, 0.01f);
    const float reached = node.localScale().x;
    EXPECT_GT(reached, 0);
    bubble->Hide();
    // A single millisecond catches the shrink at its very start, when the scale must still be
    // close to the one reached.
    world.loop.Step(1, 0.001f);
    EXPECT_LE(node.localScale().x, reached * 1.2f) << "shrinks from the scale reached, with its pull back";
    EXPECT_GT(node.localScale().x, 0);
    world.loop.Step(40, 0.01f);
    EXPECT_FALSE(node.activeSelf()) << "deactivated once shrunk";

    // The node is inactive and shrunk by now, so Show has to switch it on again and can't take its
    // target from the current scale.
    bubble->Show();
    EXPECT_TRUE(node.activeSelf());
    world.loop.Step(40, 0.01f);
    EXPECT_FLOAT_EQ(node.localScale().x, authored) << "back at the scale remembered at the first show";
}

} // namespace
} // namespace towertest
