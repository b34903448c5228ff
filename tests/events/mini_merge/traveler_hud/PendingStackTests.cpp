/*
 * Checks the static rules for the stack's face and tap outcome first, then the view and prop over
 * a real board run. The event's queue is the state they share: a test fills it, the view shows it,
 * and a successful tap takes the last pushed item and puts it on the board. Taps travel through
 * the board's input, so the prop's collider and position count too. After a tap or a move the
 * tests step frames before they look, and each run starts with an empty queue.
 */
#include "HudRun.h"

#include "platform/input/PolygonCollider2D.h"
#include "platform/view/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace hudtest;
using Face = MiniMergePendingStackView::EFace;
using Outcome = MiniMergePendingStackView::EClickOutcome;

TEST(MiniMergePendingStackView, TheRulesPickTheFaceAndTheTapOutcome) {
    struct Case {
        int count;
        bool hasKey, drops;
        Face face;
        Outcome outcome;
        int dropAttempts;
    };
    // The key and the empty stack rank differently in the two rules. With no items and a key the
    // face is Hidden, yet the tap answers Locked. With three items, no key and a failing drop the
    // face stays Ready and the outcome is BoardFull after one attempt, so the callback's result
    // alone parts Dropped from BoardFull.
    for (const Case c : {Case{0, false, true, Face::Hidden, Outcome::Ignored, 0}, Case{0, true, true, Face::Hidden, Outcome::Locked, 0},
                         Case{1, false, true, Face::Ready, Outcome::Dropped, 1}, Case{3, false, false, Face::Ready, Outcome::BoardFull, 1},
                         Case{2, true, true, Face::Locked, Outcome::Locked, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + (c.hasKey ? " with key" : " without key"));
        EXPECT_EQ(MiniMergePendingStackView::EvaluateFace(c.count, c.hasKey), c.face);
        int attempts = 0;
        EXPECT_EQ(MiniMergePendingStackView::EvaluateClick(c.count, c.hasKey,
                                                           [&] {
                                                               ++attempts;
                                                               return c.drops;
                                                           }),
                  c.outcome);
        EXPECT_EQ(attempts, c.dropAttempts) << "nothing is dropped while the key waits or the stack is empty";
    }
}

// The prop shows the top item on the plinth that fits the key, and the badge
// counts from two items up, standing over the prop's top right corner.
TEST(MiniMergePendingStackView, ThePropShowsTheTopItemAndTheBadgeCountsFromTwo) {
    struct Case {
        std::vector<std::string> items;
        bool hasKey;
        bool propShown, readyShown, lockedShown, badgeShown;
        std::string badgeText;
    };
    for (const Case& c : {Case{{}, false, false, false, false, false, ""}, Case{{"shell_1"}, false, true, true, false, false, ""},
                          Case{{"shell_1", "berry_1", "shell_2"}, false, true, true, false, true, "3"},
                          Case{{"shell_1", "berry_1"}, true, true, false, true, true, "2"}}) {
        SCOPED_TRACE(std::to_string(c.items.size()) + (c.hasKey ? " with key" : ""));
        // A fresh run for each case, with the queue and the key set before BuildStack: this covers
        // the state the view finds at set-up, while later tests cover changes that reach a view
        // already built.
        HudRun run;
        for (const auto& id : c.items) run.event->queue().Enqueue(id, 1);
        if (c.hasKey) run.event->GrantKey();
        MiniMergePendingStackView& stack = run.BuildStack();
        MiniMergePendingStackWorldView& prop = *run.prop;
        EXPECT_EQ(prop.node().activeSelf(), c.propShown);
        EXPECT_EQ(prop.readyRoot()->activeSelf(), c.readyShown);
        EXPECT_EQ(prop.lockedRoot()->activeSelf(), c.lockedShown);
        // The badge exists even while hidden, so the case with no items still has a notifier to
        // ask.
        ASSERT_NE(stack.countNotifier(), nullptr);
        EXPECT_EQ(stack.countNotifier()->node().activeSelf(), c.badgeShown);
        if (c.badgeShown) {
            EXPECT_EQ(stack.countNotifier()->text()->text(), c.badgeText);
        }
        // Items alone are not enough: the last case has two items and shows its badge, but the key
        // keeps the tap from being ready.
        EXPECT_EQ(stack.isTapReady(), !c.items.empty() && !c.hasKey);
        // With an empty stack the prop is hidden, so there is no item sprite or tap area to
        // compare.
        if (c.items.empty()) continue;
        const auto* expected = run.board->Get<Board::MiniMergeAssetResolver>()->GetSprite(c.items.back());
        ASSERT_NE(expected, nullptr);
        EXPECT_TRUE(prop.itemRenderer()->enabled());
        EXPECT_EQ(prop.itemRenderer()->sprite().name, expected->name) << "the top of the stack is the last pushed";

        // The badge's centre on screen is the collider's top right corner.
        platform::Bounds area;
        ASSERT_TRUE(Board::MiniMergeWorldTapTargets::TryEvaluateTapArea(prop, area));
        // The collider's corner is in world units and the badge is a HUD rect. Both are turned
        // into screen pixels and may differ by 1.5.
        const Vector2 corner = run.ScreenOf(area.max());
        const Vector2 badge = run.ScreenOf(*stack.countNotifier()->node().GetComponent<platform::ui::RectTransform>());
        EXPECT_NEAR(badge.x, corner.x, 1.5f);
        EXPECT_NEAR(badge.y, corner.y, 1.5f);
        EXPECT_NEAR(stack.hintWorldPosition().x, prop.itemWorldPosition().x, 1e-5);
    }
}

TEST(MiniMergePendingStackView, TheBadgeFollowsThePropWhenItMoves) {
    HudRun run;
    run.event->queue().Enqueue("shell_1", 2);
    MiniMergePendingStackView& stack = run.BuildStack();
    const auto* badge = stack.countNotifier()->node().GetComponent<platform::ui::RectTransform>();
    const Vector2 before = run.ScreenOf(*badge);
    // Half a unit right and a quarter up, then a single frame. The check for more than 10 pixels
    // of travel rules out a badge that stayed where it was, and the two after it pin it to the new
    // corner.
    run.prop->node().setPosition(run.prop->node().position() + Vector3{0.5f, 0.25f, 0});
    run.board->Step(1);
    platform::Bounds area;
    ASSERT_TRUE(Board::MiniMergeWorldTapTargets::TryEvaluateTapArea(*run.prop, area));
    const Vector2 after = run.ScreenOf(*badge);
    EXPECT_GT(after.x, before.x + 10);
    EXPECT_NEAR(after.x, run.ScreenOf(area.max()).x, 1.5f);
    EXPECT_NEAR(after.y, run.ScreenOf(area.max()).y, 1.5f);
}

// Taps go through the board's input onto the prop's collider: one item per
// tap from the top, the badge and face following, the last tap hiding the prop.
TEST(MiniMergePendingStackView, EachTapOnThePropDropsTheTopItemOntoTheBoard) {
    HudRun run;
    run.event->queue().Enqueue("shell_1", 1);
    run.event->queue().Enqueue("berry_1", 2);
    MiniMergePendingStackView& stack = run.BuildStack();
    // Counts from before the first tap, since the board may hold these items already. The queue
    // has three items, shell_1 below two berry_1, so the taps should leave 2, 1 and 0.
    const int shells = run.CountOnBoard("shell_1"), berries = run.CountOnBoard("berry_1");
    run.board->Shoot("traveler_pending_stack_1080x1920.png");

    run.TapProp();
    // A second for the drop to play out before the board is counted and the next tap is sent.
    run.board->StepSeconds(1);
    EXPECT_EQ(run.CountOnBoard("berry_1"), berries + 1);
    EXPECT_EQ(run.event->queue().count(), 2);
    EXPECT_EQ(stack.countNotifier()->text()->text(), "2");

    run.TapProp();
    run.board->StepSeconds(1);
    EXPECT_EQ(run.CountOnBoard("berry_1"), berries + 2);
    EXPECT_FALSE(stack.countNotifier()->node().activeSelf()) << "one item left: no badge";
    // Both berries are gone, so the prop must now show the shell that lay beneath them.
    EXPECT_EQ(run.prop->itemRenderer()->sprite().name, run.board->Get<Board::MiniMergeAssetResolver>()->GetSprite("shell_1")->name);

    run.TapProp();
    run.board->StepSeconds(1);
    EXPECT_EQ(run.CountOnBoard("shell_1"), shells + 1);
    EXPECT_EQ(run.event->queue().count(), 0);
    EXPECT_FALSE(run.prop->node().activeSelf());
    EXPECT_TRUE(run.shown.empty()) << "no refusal on the way";
}

TEST(MiniMergePendingStackView, WhileTheKeyIsHeldATapIsRefusedWithTheDoorHint) {
    HudRun run;
    run.event->queue().Enqueue("berry_1", 2);
    MiniMergePendingStackView& stack = run.BuildStack();
    // Granted after the view is built, so the plinth has to turn on the change itself and not at
    // set-up.
    run.event->GrantKey();
    run.board->Step(1);
    EXPECT_TRUE(run.prop->lockedRoot()->activeSelf()) << "the key turns the plinth at once";
    EXPECT_FALSE(run.prop->readyRoot()->activeSelf());
    EXPECT_FALSE(stack.isTapReady());
    const int berries = run.CountOnBoard("berry_1");
    // Read before the tap, as the place where the hint is expected to appear.
    const Vector3 top = run.prop->hintWorldPosition();
    run.TapProp();
    run.board->StepSeconds(1);
    // A refusal must leave both sides alone: no berry appears on the board and the queue still
    // holds two.
    EXPECT_EQ(run.CountOnBoard("berry_1"), berries);
    EXPECT_EQ(run.event->queue().count(), 2);
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].message, "Travel through the door first!");
    // This hint brings its own lifetime of 2 s, while the one for a full board passes a negative
    // value.
    EXPECT_FLOAT_EQ(run.shown[0].overrideLifetimeSec, 2);
    EXPECT_EQ(run.shown[0].type, Orchardy::Scripts::Orders::EHintMessageType::Error);
    EXPECT_NEAR(run.shown[0].position.y, top.y, 1e-4) << "over the prop's tap area";
}

TEST(MiniMergePendingStackView, AFullBoardKeepsTheItemOnTopAndSaysSo) {
    HudRun run;
    run.event->queue().Enqueue("shell_1", 1);
    run.event->queue().Enqueue("berry_1", 1);
    MiniMergePendingStackView& stack = run.BuildStack();
    auto service = run.board->Get<Board::MiniMergeFieldService>();
    // Spawns until the service refuses. The cap of 200 keeps the test from looping for ever if it
    // never does, and the assertion below then fails.
    for (int i = 0; i < 200 && service->TrySpawnItem("shell_1"); ++i) {
    }
    run.board->StepSeconds(1);
    // Asked again after a second, so a cell that came free while the spawned items settled would
    // be noticed before the tap.
    ASSERT_FALSE(service->TrySpawnItem("shell_1")) << "the board is full";
    run.TapProp();
    run.board->StepSeconds(1);
    EXPECT_EQ(run.event->queue().count(), 2);
    // The refused item must still be last in the queue, neither lost nor moved below shell_1.
    EXPECT_EQ(run.event->queue().pendingItemIds().back(), "berry_1");
    ASSERT_EQ(run.shown.size(), 1u);
    EXPECT_EQ(run.shown[0].message, "Board Full");
    EXPECT_LT(run.shown[0].overrideLifetimeSec, 0) << "the hint panel's own lifetime";
    // Readiness depends on the count and the key and not on room on the board, so the player can
    // tap again once a cell is free.
    EXPECT_TRUE(stack.isTapReady());
}

// A stage's carry-over pushes several items close together: the prop takes
// one landing punch, not one restarted by each push.
TEST(MiniMergePendingStackView, PushesCloseTogetherPunchThePropOnce) {
    HudRun run;
    run.BuildStack();
    run.event->queue().Enqueue("shell_1", 1);
    run.board->Step(1);
    // The negated pair passes when either axis is off 1, as a punch need not move both at the same
    // moment.
    EXPECT_FALSE(run.prop->node().localScale().x == 1 && run.prop->node().localScale().y == 1) << "the landing punch runs";
    run.board->StepSeconds(0.1f);
    run.event->queue().Enqueue("berry_1", 1);
    // The first push is now about 0.22 s old and the second 0.12 s. A punch restarted by the
    // second push would still be running here, so a scale of exactly 1 shows that the first ran
    // through undisturbed.
    run.board->StepSeconds(0.12f);
    EXPECT_FLOAT_EQ(run.prop->node().localScale().x, 1) << "the first punch ended on time";
    EXPECT_FLOAT_EQ(run.prop->node().localScale().y, 1);
    run.event->queue().Enqueue("shell_2", 1);
    run.board->Step(2);
    EXPECT_NE(run.prop->node().localScale().x, 1) << "a later push punches again";
}

TEST(MiniMergePendingStackView, AMissingPropOrColliderIsLogged) {
    {
        HudRun run;
        // The log is shared by the whole test program, so each block compares with the number of
        // lines it found at its start.
        const int before = testsupport::LogLinesWith("[MiniMergePendingStackView] no pending stack prop assigned");
        MiniMergePendingStackView& stack = run.BuildStack(nullptr, false);
        EXPECT_EQ(testsupport::LogLinesWith("[MiniMergePendingStackView] no pending stack prop assigned"), before + 1);
        EXPECT_EQ(stack.countNotifier(), nullptr) << "the set-up stops there";
        // A push after the set-up broke off: the view has no prop to show it on, and the frames
        // must still run.
        run.event->queue().Enqueue("shell_1", 1);
        run.board->Step(2);
    }
    {
        HudRun run;
        platform::scene::Node* node =
            run.stage->templates.Instantiate(*run.stage->templates.Get(MM::MiniMergeTravelerStageContent::kPendingStack), run.board->scene);
        // Removed at once, before BuildStack sets the view up, so the set-up already finds a prop
        // without a collider.
        platform::scene::Object::DestroyImmediate(node->GetComponent<platform::input::PolygonCollider2D>());
        run.board->Step(1);
        const int before = testsupport::LogLinesWith("has no 2D collider");
        run.event->queue().Enqueue("shell_1", 1);
        // The altered prop is passed in. Otherwise BuildStack would make a new one from the
        // template, collider included.
        MiniMergePendingStackView& stack = run.BuildStack(node->GetComponent<MiniMergePendingStackWorldView>());
        EXPECT_EQ(testsupport::LogLinesWith("has no 2D collider"), before + 1);
        EXPECT_TRUE(run.prop->readyRoot()->activeSelf()) << "the set-up goes on";
        EXPECT_NE(stack.countNotifier(), nullptr);
    }
}

} // namespace
