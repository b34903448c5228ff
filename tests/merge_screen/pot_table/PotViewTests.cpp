/*
 * Drives a pot's view through a whole test table and reads back what the player would see:
 * buttons, texts, glow, skin, animation, sorting and bounds. State is changed through the table's
 * inventory, orders, clock and fake services, and then some frames are run so that the view can
 * catch up before it is checked. Two clocks matter here: Pass moves the brewing time, while Frames
 * and Seconds run the frames in which animations and click windows play out. The fakes record
 * adverts, messages, claims, queued unlocks and input blocks, so a test can also check the exact
 * order of calls.
 */
#include "merge_screen/pot_table/PotTableWorld.h"

#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/view/SortingLayers.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/SpriteRenderer.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using namespace pottabletest;

namespace {

// Pot 0 open and brewing a five-minute order.
struct Brewing {
    // The pots are unlocked and the world built before the order exists; the order must be
    // prepared before the selection is signalled, because that signal is what starts the brewing.
    // The two frames at the end let the view show the new state, so a test can check it at once.
    explicit Brewing(int32_t craftSeconds = 300, bool advertReady = true) {
        world.ads->ready = advertReady;
        world.pots.Unlock({0, 1});
        world.Build();
        order = world.pots.Order({"Leaf2"}, craftSeconds);
        world.pots.Prepare({"Leaf2"});
        world.interaction->selected.OnNext(rx::Unit{});
        world.Frames(2);
    }
    Tools::PotView& pot() { return world.View(0); }
    // Looks the brewing up through the pot on each call instead of caching it, so the result
    // follows whatever the pot holds at that moment.
    std::shared_ptr<PotionCraftEvent> brewing() { return world.pots.Pot(0)->potionCraftEventRx().Value(); }
    std::string SkipText() { return pot().skipButtonText()->text(); }
    std::string BoostText() { return pot().boostButtonText()->text(); }
    // Declared before the order so that it is built first and destroyed last.
    PotTableWorld world;
    std::shared_ptr<OrderData> order;
};

// Ties the button texts to the time left. The skip costs a gem per started two minutes beyond the
// first two: 300 s gives 180 s to pay for, so 2 gems. One boost leaves 240 s and the tick after it
// 239 s, so 1 gem. At 120 s nothing is left to pay, the skip turns free and the boost goes away.
TEST(PotViewTest, TheActivePotsButtonsFollowTheTimeLeft) {
    struct Case {
        const char* what;
        int64_t passSeconds;
        bool advertReady;
        int boosts;
        std::string skip;
        bool boostShown;
        std::string boost;
    };
    // The gem is a sprite tag inside the button's text, so the expected strings must contain the
    // markup exactly.
    const std::string gem = "<sprite name=\"gem\">";
    const std::vector<Case> cases = {
        {"five minutes left", 0, true, 0, "SKIP 2" + gem, true, "-20%"},
        {"no advert ready: no boost", 0, false, 0, "SKIP 2" + gem, false, "-20%"},
        {"one advert watched takes a fifth off: four minutes left", 0, true, 1, "SKIP 1" + gem, true, "-10%"},
        {"both boosts used", 0, true, 2, "SKIP 1" + gem, false, "-0%"},
        {"two minutes left: a free skip and no boost", 180, true, 0, "FREE SKIP", false, "-20%"},
    };
    for (const auto& c : cases) {
        Brewing b(300, c.advertReady);
        b.world.pots.Pass(c.passSeconds);
        // A boost needs both waits. The 2.1 s get past the two-second click window, which would
        // swallow the next click, and the one-second tick brings back the button that the watched
        // advert has hidden.
        for (int i = 0; i < c.boosts; ++i) {
            PotTableWorld::Click(b.pot().boostButton());
            b.world.Seconds(2.1f);
            b.world.pots.Pass(1);
        }
        b.world.Frames(2);
        EXPECT_TRUE(b.pot().isSkipShown()) << c.what;
        EXPECT_EQ(b.SkipText(), c.skip) << c.what;
        EXPECT_EQ(b.pot().isBoostShown(), c.boostShown) << c.what;
        // A hidden button's text is compared only after a boost was used. The rows with no boost
        // shown and none used therefore never check their \"-20%\", while the row with both used
        // does check that the text has come down to \"-0%\".
        if (c.boostShown || c.boosts > 0) {
            EXPECT_EQ(b.BoostText(), c.boost) << c.what;
        }
        EXPECT_FALSE(b.pot().isClaimShown()) << c.what;
    }
}

// Covers the two outcomes of an advert. A watched one applies the boost and moves on to the next
// stage; one closed early leaves the time and the percentage alone, yet still uses up the click
// window.
TEST(PotViewTest, BoostsShowAtMostOneAdvertPerTwoSecondsAtTheBrewingsStage) {
    Brewing b;
    PotTableWorld::Click(b.pot().boostButton());
    b.world.Frames(1);
    EXPECT_FALSE(b.pot().isBoostShown()) << "a watched advert hides the button until the next tick";
    b.world.pots.Pass(1);
    ASSERT_TRUE(b.pot().isBoostShown());
    // The second of these clicks falls into the window opened by the first, so three clicks in
    // this half of the test add up to two adverts.
    PotTableWorld::Click(b.pot().boostButton());
    PotTableWorld::Click(b.pot().boostButton());
    ASSERT_EQ(b.world.ads->shown.size(), 2u) << "one per click window";
    EXPECT_EQ(b.world.ads->shown[0].first, "CauldronSkipTimePlacement");
    // The stage carries the boost's number and the percentage it will take off: 20 for the first,
    // 10 for the second.
    EXPECT_EQ(b.world.ads->shown[0].second, (Shop::AdPlacementStage{1, 20}));
    EXPECT_EQ(b.world.ads->shown[1].second, (Shop::AdPlacementStage{2, 10}));

    Brewing closed;
    // The advert still opens, but reports that it was not watched to the end.
    closed.world.ads->watched = false;
    const auto left = closed.brewing()->timer().leftTimeRx().Value();
    PotTableWorld::Click(closed.pot().boostButton());
    PotTableWorld::Click(closed.pot().boostButton());
    EXPECT_EQ(closed.world.ads->shown.size(), 1u) << "two clicks within 2 s show one advert";
    EXPECT_EQ(closed.brewing()->boostPercentage(), 20) << "an advert closed early changes nothing";
    EXPECT_EQ(closed.brewing()->timer().leftTimeRx().Value(), left);
}

// With 300 s left the skip costs 2 gems. The first pot's wallet is given none, so the click yields
// a message and the brewing goes on; the second gets 10 and finishes at once.
TEST(PotViewTest, ASkipSpendsGemsOrSaysThereAreNotEnough) {
    Brewing poor;
    PotTableWorld::Click(poor.pot().skipButton());
    EXPECT_EQ(poor.world.messages->messages, std::vector<std::string>{"Not Enough Gems"});
    EXPECT_FALSE(poor.brewing()->isCompleted());

    Brewing rich;
    rich.world.pots.wallet->gems.Add(10, "test");
    PotTableWorld::Click(rich.pot().skipButton());
    // The order completes in the model; the view needs frames to swap the skip button for the
    // claim.
    rich.world.Frames(2);
    EXPECT_TRUE(rich.order->status() == EOrderStatus::Completed);
    EXPECT_TRUE(rich.pot().isClaimShown()) << "the finished brewing offers its claim";
    EXPECT_FALSE(rich.pot().isSkipShown());
    EXPECT_TRUE(rich.pot().animator()->fireVfx()->node().activeSelf()) << "the fire burns for the skip";
}

// Being active decides about the buttons, not about the brewing: the countdown and its timer view
// carry on while another pot is in front, and the buttons return without any new brewing event.
TEST(PotViewTest, AnInactivePotShowsItsTimerAndNoButtonsUntilItComesToTheFront) {
    Brewing b;
    b.world.pots.table->SetActivePot(1);
    b.world.Frames(2);
    EXPECT_TRUE(b.pot().timerView()->node().activeSelf()) << "the timer runs on";
    EXPECT_FALSE(b.pot().isSkipShown());
    EXPECT_FALSE(b.pot().isBoostShown());
    b.world.pots.table->SetActivePot(0);
    b.world.Frames(2);
    EXPECT_TRUE(b.pot().isSkipShown());
    EXPECT_TRUE(b.pot().isBoostShown());
}

// The brewing keeps its pot after the countdown ends, which is why there is still something to
// claim. The click has to arrive at the panel with the order's id.
TEST(PotViewTest, AFinishedBrewingOnTheActivePotShowsOnlyTheClaimAndTheCompletedGlow) {
    Brewing b(60);
    b.world.pots.Pass(60);
    b.world.Frames(2);
    EXPECT_TRUE(b.pot().isClaimShown());
    EXPECT_FALSE(b.pot().isSkipShown());
    EXPECT_FALSE(b.pot().isBoostShown());
    EXPECT_FALSE(b.pot().timerView()->node().activeSelf());
    EXPECT_EQ(b.pot().glowKind(), "completed");
    PotTableWorld::Click(b.pot().claimButton());
    EXPECT_EQ(b.world.panel->claims, std::vector<int32_t>{b.order->id()}) << "the claim button claims through the table";
}

// Walks one table through three states in order: nothing prepared, an order prepared, and a brew
// skipper aimed. The last replaces the brew prompt although the prepared order is still there, so
// aiming takes precedence.
TEST(PotViewTest, TheGlowPromptsABrewOnlyForTheActiveFreePotWithAPreparedOrder) {
    PotTableWorld world;
    world.pots.Unlock({0, 1});
    world.Build();
    world.Frames(1);
    EXPECT_EQ(world.View(0).glowKind(), "") << "nothing prepared";
    world.pots.Order({"Leaf2"});
    world.pots.Prepare({"Leaf2"});
    world.Frames(1);
    EXPECT_EQ(world.View(0).glowKind(), "brewPrompt");
    EXPECT_EQ(world.View(1).glowKind(), "") << "not the active pot";

    world.AimBrewSkipper();
    world.Frames(1);
    EXPECT_EQ(world.View(0).glowKind(), "spoonTarget") << "an aimed brew skipper marks the active unlocked pot";
    EXPECT_EQ(world.View(1).glowKind(), "");
    // The group is faded out and also made non-interactable, since zero alpha alone would not say
    // that clicks are refused.
    EXPECT_FLOAT_EQ(world.View(0).actionsGroup()->alpha, 0) << "no pot shows its buttons while an item is aimed";
    EXPECT_FALSE(world.View(0).actionsGroup()->interactable);
}

// Contrasts the two ways a pot unlocks. Pot 0 plays its appear and unlocks by itself within 1.5 s;
// pot 1 puts an event into the orchestrator and stays ReadyToUnlock, drawn closed, until that
// event is run.
TEST(PotViewTest, TheFirstPotOpensAtOnceAndTheSecondQueuesItsUnlockAndItsChapter) {
    PotTableWorld world;
    world.pots.Unlock({2});
    world.Build();
    world.pots.inventory->SetPotLockState(0, EToolLockState::ReadyToUnlock);
    world.Seconds(1.5f);
    EXPECT_EQ(world.pots.inventory->potsLockStatesRx()[0]->Value(), EToolLockState::Unlocked) << "after its appear";
    EXPECT_TRUE(world.orchestrator->types.empty()) << "pot 0 queues nothing";

    world.pots.inventory->SetPotLockState(1, EToolLockState::ReadyToUnlock);
    world.Frames(1);
    ASSERT_EQ(world.orchestrator->types, std::vector<Flow::Events::EGameEventType>{Flow::Events::EGameEventType::PotUnlock});
    EXPECT_EQ(world.orchestrator->orders, std::vector<int>{-1});
    EXPECT_EQ(world.story->nested, std::vector<std::string>{"tutorial_second_pot"});
    EXPECT_EQ(world.pots.inventory->potsLockStatesRx()[1]->Value(), EToolLockState::ReadyToUnlock) << "waits for its turn";
    EXPECT_EQ(world.View(1).animator()->currentPotAnimation(), "closed");

    world.RunQueuedUnlocks();
    EXPECT_EQ(world.pots.inventory->potsLockStatesRx()[1]->Value(), EToolLockState::Unlocked);
    EXPECT_EQ(world.pots.table->activePotRx().Value()->posIndex(), 1) << "the new pot comes to the front";
    // The whole list is compared, so both input groups must go off before either comes on again,
    // and each must come back exactly once.
    EXPECT_EQ(world.blocker->calls, (std::vector<std::string>{"UnlockPotAsync:Ui=off", "UnlockPotAsync:NonUi=off",
                                                               "UnlockPotAsync:Ui=on", "UnlockPotAsync:NonUi=on"}));
    EXPECT_EQ(world.View(1).animator()->currentPotAnimation(), "idle_empty");

    world.pots.inventory->SetPotLockState(3, EToolLockState::ReadyToUnlock);
    world.Frames(1);
    EXPECT_EQ(world.story->nested.size(), 1u) << "only the second pot leads into a chapter";
}

// The unlocked state must not be stored before the appear has finished. If the view dies on the
// way, the task still has to end and release input, or the player would be left with a blocked
// screen.
TEST(PotViewTest, AnUnlockCutShortByTheViewsEndGivesInputBackAndLeavesThePotToUnlockAgain) {
    PotTableWorld world;
    world.Build();
    world.pots.inventory->SetPotLockState(1, EToolLockState::ReadyToUnlock);
    world.Frames(1);
    ASSERT_EQ(world.orchestrator->queued.size(), 1u);
    // Starts the queued unlock by hand and keeps its task, so the test can stop halfway and see
    // later whether it ended.
    auto run = world.orchestrator->queued.front()();
    world.Frames(5);
    ASSERT_FALSE(run.IsCompleted()) << "the appear is playing";
    platform::scene::Object::Destroy(&world.View(1).node());
    world.Frames(3);
    EXPECT_TRUE(run.IsCompleted());
    EXPECT_EQ(world.blocker->calls, (std::vector<std::string>{"UnlockPotAsync:Ui=off", "UnlockPotAsync:NonUi=off",
                                                               "UnlockPotAsync:Ui=on", "UnlockPotAsync:NonUi=on"}))
        << "both input groups come back on";
    EXPECT_EQ(world.pots.inventory->potsLockStatesRx()[1]->Value(), EToolLockState::ReadyToUnlock) << "replayed at the next start";
}

// A skin name from the inventory becomes a body skin and a glow sprite, for instance \"owl\" gives
// pot_body_owl and pot_glow_owl. These checks run no frames after the change, so the view must
// apply a skin immediately.
TEST(PotViewTest, SkinsComeFromTheConfigAndAnUnknownOneKeepsThePotsOwnLook) {
    PotTableWorld world;
    world.pots.Unlock({0});
    world.Build();
    Tools::PotAnimationController& animator = *world.View(0).animator();
    EXPECT_EQ(animator.overrideSkin(), "pot_body_frog") << "the default skin";
    world.pots.inventory->SetPotActiveSkin(0, "owl");
    EXPECT_EQ(animator.overrideSkin(), "pot_body_owl");
    EXPECT_EQ(world.View(0).glow()->sprite().texture, world.potSkins.FindSprite("pot_glow_owl")->texture);
    world.pots.inventory->SetPotActiveSkin(0, "no_such_skin");
    EXPECT_EQ(animator.overrideSkin(), "pot_body_owl") << "reported, and the pot keeps its look";
}

} // namespace

namespace {

// Where a piece is drawn. The first two values decide the drawing order; renderLayer is the node's
// own layer, a separate setting that SetLayer changes and SetSortingLayer does not restore.
struct Place {
    int32_t layer, order, renderLayer;
    bool operator==(const Place&) const = default;
};

Place PlaceOf(const platform::view::Drawable& d) { return {d.sortingLayer(), d.sortingOrder(), d.node().layer()}; }
Place PlaceOf(const platform::ui::Canvas& c) { return {c.sortingLayer(), c.sortingOrder(), c.node().layer()}; }

} // namespace

// A tutorial may lift a pot in one step and again in the next before the
// undo comes with what the first lifting handed out: every piece, the
// canvas included, must come back from that map alone.
TEST(PotViewTest, APotLiftedTwiceComesBackWholeFromTheFirstLiftsRecord) {
    // A sorting layer's number is its position in this list, counted from zero, so \"Tutorial\" is
    // the 4 expected below.
    platform::view::SortingLayers::Define({"Default", "Items", "Bubbles", "ActiveItems", "Tutorial"});
    PotTableWorld world;
    world.pots.Unlock({0});
    world.Build();
    Tools::PotView& pot = world.View(0);
    auto* renderer = pot.node().Find("Pot")->GetComponent<platform::view::Drawable>();
    platform::ui::Canvas* canvas = pot.canvas();
    ASSERT_TRUE(renderer && canvas && pot.glow());
    const Place rendererBefore = PlaceOf(*renderer), canvasBefore = PlaceOf(*canvas), glowBefore = PlaceOf(*pot.glow());

    // Both calls change the pot and hand back what its pieces had before, keyed by piece. The
    // caller must keep these records, as they are what the undo is made from.
    const auto firstSorting = pot.SetSortingLayer("Tutorial", 60);
    const auto firstLayers = pot.SetLayer(17);
    EXPECT_EQ(PlaceOf(*renderer), (Place{4, 60, 17}));
    EXPECT_EQ(PlaceOf(*canvas), (Place{4, 60, 17})) << "the pot's canvas rises with its pictures";
    EXPECT_EQ(firstSorting.size(), 5u) << "pot, foam, roaster, glow and canvas";
    EXPECT_EQ(firstSorting.count(canvas), 1u);
    EXPECT_EQ(dynamic_cast<platform::skeleton::SkeletonAnimation*>(renderer)->layer, 17)
        << "a skeleton culls by its own layer, which follows the lifted node";

    // The records of this second lift are dropped on purpose: they would describe the first lift's
    // places, not the original ones.
    pot.SetSortingLayer("ActiveItems", 90);
    pot.SetLayer(18);
    pot.SetSortingLayer(firstSorting);
    pot.SetLayer(firstLayers);
    EXPECT_EQ(PlaceOf(*renderer), rendererBefore);
    EXPECT_EQ(PlaceOf(*canvas), canvasBefore);
    EXPECT_EQ(PlaceOf(*pot.glow()), glowBefore);
}

// The bounds follow the pictures that are showing. With none left they do not become an empty box
// at the origin but one of zero size at the pot's position.
TEST(PotViewTest, APotsBoundsHoldWhatItDrawsAndShrinkToItsPlaceWhenNothingShows) {
    PotTableWorld world;
    world.pots.Unlock({0});
    world.Build();
    Tools::PotView& pot = world.View(0);
    const platform::Vector3 at = pot.node().position();
    const platform::Bounds bounds = pot.GetBounds();
    EXPECT_GT(bounds.size().x, 0.1f);
    EXPECT_GT(bounds.size().y, 0.1f);
    // Takes z from the bounds themselves, so this checks x and y alone; the depth is compared on
    // the next line.
    EXPECT_TRUE(bounds.Contains({at.x, at.y, bounds.center.z})) << "the pot's pictures lie around its node";
    EXPECT_FLOAT_EQ(bounds.center.z, at.z);

    // The glow is not switched off here, so the exact match also requires that it adds nothing to
    // the bounds in this state.
    for (const char* name : {"Pot", "Foam", "Roaster"}) pot.node().Find(name)->SetActive(false);
    EXPECT_EQ(pot.GetBounds(), platform::Bounds(at, {}));
}
