/*
 * Plays the splitter, cloner and brew-skip sequences of a MergeFieldAnimator in a simulated world
 * and checks positions, visibility and pot calls at chosen moments. The tests share one pattern:
 * place views, start a sequence, advance the world's clock, then compare. Successive waits add up,
 * so a later check depends on the waits before it. The fixture supplies a fresh world, two target
 * cells and the configured flight time for each test, while FakePot logs what the brew skip asks
 * of the pot.
 */
#include "AnimationWorld.h"
#include "FakePot.h"

#include "core/extensions/AnimationSettings.h"
#include "merge_screen/effects/BrewSkipperBoosterAnimator.h"

#include "platform/particles/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using namespace animtest;

constexpr float kNear = 2e-3f;

// Ignores z, because the splitter keeps its own depth while it moves and a 3D distance would mix
// that offset in.
float PlaneDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

class SequencesTest : public ::testing::Test {
protected:
    AnimationWorld world;
    // Bound to an object that world hands out, so world has to be declared before it; df below
    // reads world.config under the same rule.
    MergeFieldAnimator& animator = world.Animator();
    std::unique_ptr<HexCell> cell0 = Cell(0, 1, 0);
    std::unique_ptr<HexCell> cell1 = Cell(1, -1, 1);
    float df = world.config->itemFlyingToCell().duration;

    // Passing true counts systems on inactive nodes too, so an effect that is made but not yet
    // shown is already included. Tests compare against a count taken beforehand instead of
    // assuming zero.
    size_t Effects() const { return world.root->GetComponentsInChildren<platform::particles::ParticleSystem>(true).size(); }
};

// Where the splitter stands at 1 s, by how far from its target it was dropped.
TEST_F(SequencesTest, ASplitterCloserThanOneUnitBacksOffToExactlyOneAndAFartherOneStays) {
    struct Case {
        float distance;
        float expectedAtOne;
    };
    // The item sits at the origin and the booster on the x axis. Dropped at 0.4 the splitter must
    // move out by 0.6 to stand at 1.0, while at 2.5 it keeps its place. 0.99 and 1.0 pin both
    // sides of the limit.
    for (const Case c : {Case{0.4f, 1.0f}, Case{0.99f, 1.0f}, Case{1.0f, 1.0f}, Case{2.5f, 2.5f}}) {
        SCOPED_TRACE(c.distance);
        ItemView* item = world.View("Leaf3", 3, {0, 0, 0});
        ItemView* booster = world.View("Leaf1", 1, {c.distance, 0, 0.1f});
        ItemView* r0 = world.View("Leaf2", 2);
        ItemView* r1 = world.View("Leaf2", 2);
        animator.SplitItem(*booster, *item, *r0, *r1, *cell0, *cell1);
        // Sampled just before 1 s, when the backing off is finished; the looser 0.02 tolerance
        // allows for motion around that moment.
        world.Seconds(0.99f);
        EXPECT_NEAR(PlaneDistance(booster->node().position(), item->node().position()), c.expectedAtOne, 0.02f);
        EXPECT_NEAR(booster->node().position().z, 0.1f, kNear);
        // Lets this case's sequence run out before the next one reuses the same world, animator
        // and cells.
        world.Seconds(3.0f);
    }
}

// The split shows at 1 + w s; w grows with the distance towards 0.125 s.
TEST_F(SequencesTest, TheResultsAppearAtTheSplitPointAfterTheSlashAndEndInTheirCells) {
    struct Case {
        float distance;
        float w;
    };
    // The expected delays fit w = 0.125 * d / (d + 1): a distance of 1 gives 0.0625, 3 gives
    // 0.09375, and 0 gives no delay at all.
    for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 0.0625f}, Case{3.0f, 0.09375f}}) {
        SCOPED_TRACE(c.distance);
        ItemView* item = world.View("Leaf3", 3, {0, 0, 0});
        ItemView* booster = world.View("Leaf1", 1, {c.distance, 0, 0});
        // The results start far from both the split point and their cells, so the position checks
        // below can pass only if the sequence moved them.
        ItemView* r0 = world.View("Leaf2", 2, {5, 5, 0});
        ItemView* r1 = world.View("Leaf2", 2, {5, 5, 0});
        platform::tween::Sequence split = animator.SplitItem(*booster, *item, *r0, *r1, *cell0, *cell1);
        EXPECT_FALSE(r0->node().activeSelf());
        // Stops one and a half frames short of the split; the two steps that follow end half a
        // frame past it. This brackets the switch from item to results without depending on the
        // exact frame it falls on.
        world.Seconds(1.0f + c.w - 1.5f * kFrame);
        EXPECT_FALSE(r0->node().activeSelf());
        EXPECT_TRUE(item->node().activeSelf());
        world.Step(2);
        EXPECT_TRUE(r0->node().activeSelf());
        EXPECT_FALSE(item->node().activeSelf());
        if (c.distance == 0.0f) {
            // No direction: both results stay on the split point.
            world.Seconds(0.2f);
            EXPECT_NEAR(r0->node().position().x, 0.0f, kNear);
            EXPECT_NEAR(r1->node().position().y, 0.0f, kNear);
        }
        // df comes from the config, so the wait follows the flight time when that is retuned.
        world.Seconds(2.5f + df);
        EXPECT_FALSE(split.IsActive());
        EXPECT_FALSE(booster->node().activeSelf());
        EXPECT_NEAR(r0->node().position().x, MergeFieldAnimator::CellPosition(*cell0).x, kNear);
        EXPECT_NEAR(r1->node().position().y, MergeFieldAnimator::CellPosition(*cell1).y, kNear);
        EXPECT_NEAR(r0->node().localScale().x, 1.0f, kNear);
        EXPECT_NEAR(r1->node().localScale().x, 1.0f, kNear);
    }
}

TEST_F(SequencesTest, TheResultsPartSidewaysOfTheSplittersLine) {
    ItemView* item = world.View("Leaf3", 3, {0, 0, 0});
    ItemView* booster = world.View("Leaf1", 1, {-2, 0, 0});
    ItemView* r0 = world.View("Leaf2", 2);
    ItemView* r1 = world.View("Leaf2", 2);
    // The splitter's direction is (1, 0), and a quarter turn to the left gives (0, 1). The first
    // result therefore goes half a unit up, the second half a unit down, and x stays on the split
    // point.
    animator.SplitItem(*booster, *item, *r0, *r1, *cell0, *cell1);
    world.Seconds(1.5f);
    // The booster came from the left: the results part up and down.
    EXPECT_NEAR(r0->node().position().y, 0.5f, kNear);
    EXPECT_NEAR(r1->node().position().y, -0.5f, kNear);
    EXPECT_NEAR(r0->node().position().x, 0.0f, kNear);
}

TEST_F(SequencesTest, TheSplitsEffectsAreMadeForItAndDestroyedAfterIt) {
    const size_t before = Effects();
    ItemView* item = world.View("Leaf3", 3);
    ItemView* booster = world.View("Leaf1", 1, {2, 0, 0});
    ItemView* r0 = world.View("Leaf2", 2);
    ItemView* r1 = world.View("Leaf2", 2);
    animator.SplitItem(*booster, *item, *r0, *r1, *cell0, *cell1);
    // Both effects exist as soon as SplitItem returns, before any frame has run.
    EXPECT_EQ(Effects(), before + 2);
    // The extra 0.6 s covers effects that outlive the sequence itself.
    world.Seconds(2.5f + df + 0.6f);
    EXPECT_EQ(Effects(), before);
}

TEST_F(SequencesTest, ACloneGrowsBesideTheTargetAndBothFlyToTheirCells) {
    platform::scene::Node* target = world.root->CreateChild("Target");
    target->setPosition({0, 1, 0});
    platform::scene::Node* at = world.root->CreateChild("BoosterCloner");
    at->setPosition({-2, 1, 0});
    platform::scene::Node* clone = world.root->CreateChild("Clone");
    clone->setPosition({0, 0, -0.5f});
    // The animator finds its places by these names, so the keys have to match the ones it looks
    // up.
    MergeFieldAnimator::Anchors anchors{{"Target", target}, {"BoosterCloner", at}, {"Clone", clone}};
    ItemView* item = world.View("Leaf3", 3, {3, 3, 0});
    ItemView* booster = world.View("Leaf1", 1, {4, 4, 0});
    ItemView* copy = world.View("Leaf3", 3);
    // Taken after the views are made, so the difference counts only what CloneItem adds.
    const size_t before = Effects();
    platform::tween::Sequence sequence = animator.CloneItem(*booster, *item, *cell0, *copy, *cell1, anchors);
    EXPECT_EQ(Effects(), before + 5);
    EXPECT_FALSE(copy->node().activeSelf());
    // By half a second the item has reached the Target anchor at y = 1 and the booster its own
    // anchor at x = -2.
    world.Seconds(0.5f);
    EXPECT_NEAR(item->node().position().y, 1.0f, kNear);
    EXPECT_NEAR(booster->node().position().x, -2.0f, kNear);
    // This is 0.92 s after the start. The line from (-2, 1) to (0, 1) points along +x, so two
    // units to its left of the target is (0, 3). Only z = -0.5 is taken from the Clone anchor.
    world.Seconds(0.42f);
    // Two units left of the cloner-to-target line, at the clone anchor's depth.
    ASSERT_TRUE(copy->node().activeSelf());
    EXPECT_NEAR(copy->node().position().x, 0.0f, kNear);
    EXPECT_NEAR(copy->node().position().y, 3.0f, kNear);
    EXPECT_NEAR(copy->node().position().z, -0.5f, kNear);
    world.Seconds(3.0f + df);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(booster->node().activeSelf());
    EXPECT_NEAR(copy->node().position().x, MergeFieldAnimator::CellPosition(*cell1).x, kNear);
    EXPECT_NEAR(item->node().position().x, MergeFieldAnimator::CellPosition(*cell0).x, kNear);
    EXPECT_NEAR(copy->node().localScale().x, 1.0f, kNear);
    EXPECT_NEAR(item->node().localScale().x, 1.0f, kNear);
    // The effects get a little longer than the sequence before they must be gone.
    world.Seconds(0.3f);
    EXPECT_EQ(Effects(), before);
}

TEST_F(SequencesTest, ABrewSkipHidesThePotsActionsLightsItsFireAndSplashOnTheBeatAndGivesThemBack) {
    platform::scene::Node* potNode = world.root->CreateChild("Pot");
    potNode->setPosition({0, -3, 0});
    FakePot pot(*potNode);
    ItemView* booster = world.View("Leaf1", 1, {2, 2, 0});
    platform::tween::Sequence sequence = animator.ApplyBrewSkipper(*booster, pot);
    // Compared before any time passes: the actions have to be off when the call returns, so the
    // pot cannot be used during the skip.
    EXPECT_EQ(pot.calls, std::vector<std::string>{"actions off"});
    world.Seconds(0.5f);
    // Over the pot's anchor, then off to the right and gone.
    EXPECT_NEAR(booster->node().position().y, -3.0f + 1.1f, kNear);
    world.Seconds(0.25f);
    EXPECT_FALSE(booster->node().activeSelf());
    // The whole log is compared here, so the order counts as well: splash stops before fire, and
    // nothing else is asked of the pot by 0.75 s.
    EXPECT_EQ(pot.calls, (std::vector<std::string>{"actions off", "stop splash", "stop fire"}));
    // The waits now add up to 1.3 s, and the next one brings them to 1.95 s. Only the latest call
    // is checked at each point.
    world.Seconds(0.55f);
    EXPECT_EQ(pot.calls.back(), "fire");
    world.Seconds(0.65f);
    EXPECT_EQ(pot.calls.back(), "splash");
    EXPECT_TRUE(sequence.IsActive()) << "lasts the clip's 1.6 s after its start";
    world.Seconds(0.2f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(pot.allowed);
}

TEST_F(SequencesTest, AShortBrewSkipClipStillLetsTheBoosterFinishItsExit) {
    // The template's clip set shorter than the booster's exit.
    platform::scene::Node* potNode = world.root->CreateChild("Pot");
    FakePot pot(*potNode);
    const std::string shortClip = R"({"name": "ShortSkip", "components": [
        {"type": "BrewSkipperBoosterAnimator", "clipLength": 0.1}]})";
    // Loaded under the address the animator uses, and after the fixture obtained that animator.
    // The short clip still takes effect because the template is looked up when the effect is
    // played.
    ASSERT_TRUE(world.templates.Load("merge_screen/effects/BrewSkipperBoosterAnimator", nlohmann::json::parse(shortClip)).ok());
    MergeFieldAnimator& shortAnimator = animator;
    ItemView* booster = world.View("Leaf1", 1, {2, 2, 0});
    platform::tween::Sequence sequence = shortAnimator.ApplyBrewSkipper(*booster, pot);
    // The 0.1 s clip is long over, yet the booster's exit holds the sequence open and the pot
    // locked until some time between 0.65 s and 0.75 s.
    world.Seconds(0.65f);
    EXPECT_TRUE(sequence.IsActive());
    EXPECT_FALSE(pot.allowed);
    world.Seconds(0.1f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(booster->node().activeSelf());
    EXPECT_TRUE(pot.allowed);
}

TEST_F(SequencesTest, DestroyingTheBoosterStopsItsSequenceAndStillReturnsThePotsActions) {
    platform::scene::Node* potNode = world.root->CreateChild("Pot");
    FakePot pot(*potNode);
    ItemView* booster = world.View("Leaf1", 1, {2, 2, 0});
    platform::tween::Sequence sequence = animator.ApplyBrewSkipper(*booster, pot);
    world.Seconds(0.3f);
    // Only the booster's node goes; the pot's node survives, so its actions must be given back
    // although the sequence never reaches its normal end. The two steps let the destruction and
    // its follow-up run.
    platform::scene::Object::Destroy(&booster->node());
    world.Step(2);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(pot.allowed);
}

} // namespace
