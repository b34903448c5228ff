/*
 * Drives the pot table renderer through faked input events and checks where the table comes to
 * rest, which pot is active, and which messages, hints and claims come out. Each test builds a
 * fresh world, in the table-driven tests one for each case, then pushes an event or calls the
 * renderer, steps frames where a turn has to finish, and reads the recorders. Pots are unlocked
 * before the world is built. The five pots stand 72 degrees apart, so pot i is in front at angle
 * 72 × i, and the expected angles are computed from that.
 */
#include "merge_screen/pot_table/PotTableWorld.h"

#include "merge_field/model/BrewSkipperBoosterFieldItem.h"
#include "support/LogLines.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/SpriteRenderer.h"

#include <cmath>

#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <set>

using namespace pottabletest;

namespace {

// A table whose listed pots are unlocked, with `active` in front.
struct Table {
    // The active pot is chosen only after Build, when the table and its views exist. One frame
    // then passes before the test looks.
    explicit Table(std::set<int> unlocked, int active = 0) {
        for (int pot : unlocked) world.pots.Unlock({pot});
        world.Build();
        world.pots.table->SetActivePot(active);
        world.Frames(1);
    }
    int Active() const { return world.pots.table->activePotRx().Value()->posIndex(); }
    PotTableWorld world;
};

TEST(PotTableRendererTest, PotsStandAtTheirAngleAndTheTableJumpsToTheActivePot) {
    Table t({0, 1, 2}, 2);
    EXPECT_FLOAT_EQ(t.world.renderer->angle(), 144) << "pot i sits at 72 × i";
    t.world.pots.table->SetActivePot(0);
    EXPECT_FLOAT_EQ(t.world.renderer->angle(), 0) << "the service's own choice is applied without a turn";
    EXPECT_FALSE(t.world.renderer->isRotating());
    EXPECT_EQ(t.world.hintContexts, 1) << "the table asks once for its hints";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t.world.View(i).node().name(), "Pot_" + std::to_string(i));
}

TEST(PotTableRendererTest, ArrowsStepToTheNextUnlockedPotModuloFive) {
    // Left counts up and right counts down, both modulo 5 and past locked pots. From pot 2 with 0,
    // 1 and 2 unlocked, left tries 3 and 4 and lands on 0; from pot 0 with 0 and 1 unlocked, right
    // tries 4, 3 and 2 and lands on 1. With no other pot unlocked the search comes back to the
    // start.
    struct Case {
        const char* what;
        std::set<int> unlocked;
        int active;
        bool left;
        int expected;
    };
    const std::vector<Case> cases = {
        {"left past locked 3 and 4 to pot 0", {0, 1, 2}, 2, true, 0},
        {"left to the next pot", {0, 1}, 0, true, 1},
        {"right wraps below 0 to the first unlocked pot", {0, 1}, 0, false, 1},
        {"right to the pot before", {0, 1, 2}, 2, false, 1},
        {"only the active pot unlocked: left stays", {0}, 0, true, 0},
        {"only the active pot unlocked: right stays", {0}, 0, false, 0},
    };
    for (const auto& c : cases) {
        Table t(c.unlocked, c.active);
        const int cooldowns = t.world.hints->cooldowns;
        (c.left ? t.world.interaction->left : t.world.interaction->right).OnNext(rx::Unit{});
        t.world.Seconds(0.5f);
        EXPECT_EQ(t.Active(), c.expected) << c.what;
        EXPECT_NEAR(t.world.renderer->angle(), 72.0f * c.expected, 1e-3f) << c.what;
        EXPECT_GT(t.world.hints->cooldowns, cooldowns) << c.what << ": the hints are cooled down either way";
    }
}

TEST(PotTableRendererTest, AFlickRestsOnTheNearestUnlockedPotWithHalvesToEven) {
    // inertia is the throw in degrees, and the rest is the rounded number of pots. 100 / 72 is
    // 1.39 and gives 1, 108 / 72 is 1.5 and gives 2, 36 / 72 is 0.5 and gives 0. -100 gives -1,
    // which is pot 4, and the locked 4, 3, 2 and 1 are passed on the way to 0. 1000 is cut to 180,
    // and 180 / 72 is 2.5, which gives 2.
    struct Case {
        const char* what;
        std::set<int> unlocked;
        float inertia;
        int expected;
    };
    const std::vector<Case> cases = {
        {"+100 rests one pot on", {0, 1, 2}, 100, 1},
        {"+108 is one and a half pots: the even neighbour", {0, 1, 2}, 108, 2},
        {"+36 is half a pot: back to the even neighbour", {0, 1, 2}, 36, 0},
        {"a locked rest moves on in the throw's direction", {0, 2}, 100, 2},
        {"backwards past every locked pot round to pot 0", {0}, -100, 0},
        {"the throw is capped at 180", {0, 1, 2, 3, 4}, 1000, 2},
    };
    for (const auto& c : cases) {
        Table t(c.unlocked, 0);
        // The event carries raw inertia, so the degrees are divided by the renderer's own factor;
        // the cases then stay valid if that factor changes.
        t.world.interaction->rotated.OnNext(c.inertia / t.world.renderer->anglePerInertia());
        EXPECT_TRUE(t.world.renderer->isRotating()) << c.what;
        t.world.Seconds(1.5f);
        EXPECT_FALSE(t.world.renderer->isRotating()) << c.what;
        EXPECT_EQ(t.Active(), c.expected) << c.what;
        // After the backward throw the angle has to read 0 and not -360, so a full turn must be
        // wrapped.
        EXPECT_NEAR(t.world.renderer->angle(), 72.0f * c.expected, 1e-3f) << c.what;
    }
}

TEST(PotTableRendererTest, ADragThatInterruptsARequestedTurnSelectsTheRequestedPotAtOnce) {
    Table t({0, 1, 2, 3, 4}, 0);
    t.world.renderer->SwitchToPot(2, false);
    // Long enough for the turn to begin, too short for it to end; the assertion below guards that.
    t.world.Frames(3);
    ASSERT_TRUE(t.world.renderer->isRotating());
    EXPECT_EQ(t.Active(), 0) << "a turn selects only when it ends";
    t.world.interaction->rotating.OnNext(10);
    EXPECT_EQ(t.Active(), 2) << "the killed turn still chose its pot";
    EXPECT_FALSE(t.world.renderer->isRotating());
    // The drag goes on and its own rest decides.
    t.world.interaction->rotating.OnNext(-t.world.renderer->angle() / 0.25f + 300);
    // A release with no inertia: the table settles from the angle the drag left it at.
    t.world.interaction->rotated.OnNext(0);
    t.world.Seconds(1.5f);
    // The expected pot is worked out from the final angle, so the check does not depend on how far
    // the drag went.
    EXPECT_EQ(t.Active(), t.world.renderer->AngleToIndex(t.world.renderer->angle()));
    EXPECT_NEAR(std::fmod(t.world.renderer->angle(), 72.0f), 0, 1e-3f) << "at rest on a pot";
}

TEST(PotTableRendererTest, ARequestOutsideTheTableTurnsItToAngleZero) {
    Table t({0, 1, 2, 3, 4}, 3);
    // The index is not taken modulo 5: that would give pot 2 at 144 degrees, but 7 falls back to
    // pot 0.
    t.world.renderer->SwitchToPot(7, false);
    t.world.Seconds(1);
    EXPECT_NEAR(t.world.renderer->angle(), 0, 1e-3f);
    EXPECT_EQ(t.Active(), 0);
}

TEST(PotTableRendererTest, TheFrontPotIsUntintedAndLargestAndTheOppositeOneFullyTinted) {
    Table t({0}, 0);
    Tools::PotView& pot = t.world.View(0);
    // Kept before the turn because the scale is checked as a ratio of back to front, not as a
    // fixed size.
    const float front = pot.node().localScale().x;
    EXPECT_EQ(pot.color(), platform::Color::White()) << "linear 0 is untinted";
    t.world.renderer->SetAngle(180);
    const platform::Color back = pot.color();
    EXPECT_NEAR(back.r, 0x6A / 255.0f, 1e-3f) << "linear 180 takes the whole tint";
    EXPECT_NEAR(back.b, 0x80 / 255.0f, 1e-3f);
    EXPECT_NEAR(pot.node().localScale().x / front, 0.55f, 1e-3f) << "min scale over max scale";
    EXPECT_GT(pot.node().localPosition().y, t.world.View(0).node().localPosition().y - 1) << "placed on the ellipse";
}

TEST(PotTableRendererTest, ATapSaysWhyNothingHappenedAndCoolsTheHintsDown) {
    // Items are given as column, row and id; going by the cases, (0, 0) is a cell the pots take
    // from and (3, 2) is an ordinary one.
    struct Case {
        const char* what;
        bool unlocked;
        std::string potState;
        std::vector<std::tuple<int, int, std::string>> items;
        std::vector<std::string> messages;
        std::vector<std::string> hints;
    };
    const std::vector<Case> cases = {
        {"a locked pot", false, "", {{0, 0, "Leaf2"}}, {"No Pot"}, {}},
        {"a running brewing", true, "running", {{0, 0, "Leaf2"}}, {"Pot Is Busy"}, {}},
        {"nothing on the pots", true, "", {}, {"Nothing To Craft"}, {}},
        {"the items on ordinary cells", true, "", {{3, 2, "Leaf2"}}, {"Incorrect Placement"}, {"PrepareOrderHint"}},
        {"the order on the pots brews", true, "", {{0, 0, "Leaf2"}}, {}, {}},
    };
    for (const auto& c : cases) {
        PotTableWorld world;
        if (c.unlocked) world.pots.Unlock({0});
        world.Build();
        world.pots.Order({"Leaf2"});
        // The running brewing belongs to a second order, for Berry4, so the Leaf2 order is still
        // open when the pot is tapped and the busy pot is what stops it.
        if (!c.potState.empty())
            PotionCraftEvent::Start(world.pots.Pot(0), world.pots.Order({"Berry4"}), Seconds(300), world.pots.wallet->gems, 20, true,
                                    &world.pots.orders.loop);
        for (const auto& [col, row, id] : c.items) world.pots.orders.Put(col, row, id);
        world.Frames(1);
        const int cooldowns = world.hints->cooldowns;
        world.interaction->selected.OnNext(rx::Unit{});
        EXPECT_EQ(world.messages->messages, c.messages) << c.what;
        EXPECT_EQ(world.hints->shown, c.hints) << c.what;
        EXPECT_EQ(world.hints->cooldowns > cooldowns, c.hints.empty()) << c.what << ": all but a wrong placement cool the hints";
    }
}

TEST(PotTableRendererTest, AnAimedBrewSkipperOnlyExplainsThePot) {
    struct Case {
        const char* what;
        std::string potState;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases = {
        {"a free pot", "", {"Pot Is Empty"}},
        {"a running brewing", "running", {}},
        {"a completed brewing", "completed", {"Already brewed!"}},
    };
    for (const auto& c : cases) {
        PotTableWorld world;
        world.pots.Unlock({0});
        world.Build();
        auto order = world.pots.Order({"Leaf2"});
        if (!c.potState.empty()) {
            PotionCraftEvent::Start(world.pots.Pot(0), order, Seconds(300), world.pots.wallet->gems, 20, true, &world.pots.orders.loop);
            // The order is marked complete by hand rather than by letting its 300 seconds pass.
            if (c.potState == "completed") order->SetStatus(EOrderStatus::Completed);
        }
        // Counted after the brewing of the running and completed cases has started, so a
        // difference could come only from the steps below.
        const size_t brewings = world.pots.table->potionCraftEventsRx().Count();
        world.AimBrewSkipper();
        ASSERT_TRUE(std::dynamic_pointer_cast<MergeField::BrewSkipperBoosterFieldItem>(world.pots.orders.field->triggeredItemRx().Value()))
            << c.what;
        world.interaction->selected.OnNext(rx::Unit{});
        EXPECT_EQ(world.messages->messages, c.messages) << c.what;
        EXPECT_EQ(world.pots.table->potionCraftEventsRx().Count(), brewings) << c.what << ": the service is not asked";
        // This holds for the completed brewing too, which a tap without the booster would send to
        // the panel.
        EXPECT_TRUE(world.panel->claims.empty()) << c.what;
    }
}

TEST(PotTableRendererTest, ClaimsFromAFinishedPotReachThePanelUnlessAChapterRunsOrTheTapWasADrop) {
    struct Case {
        const char* what;
        bool chapterRunning;
        bool isTap;
        bool claimed;
    };
    const std::vector<Case> cases = {
        {"a tap claims", false, true, true},
        {"a drop back from the table claims nothing", false, false, false},
        {"a running chapter holds the claim back", true, true, false},
    };
    for (const auto& c : cases) {
        PotTableWorld world;
        world.pots.Unlock({0});
        world.Build();
        auto order = world.pots.Order({"Leaf2"}, 60);
        world.pots.Prepare({"Leaf2"});
        // This first tap starts the brewing, and Pass(60) covers the order's 60 seconds, so the
        // pot finishes by the clock.
        world.interaction->selected.OnNext(rx::Unit{});
        ASSERT_TRUE(world.pots.Pot(0)->isBusy()) << c.what;
        world.pots.Pass(60);
        ASSERT_TRUE(world.pots.Pot(0)->isCompleted()) << c.what;
        world.story->chapterRunning = c.chapterRunning;
        // The count is compared as a difference, so lines logged by earlier cases do not matter.
        const int skips = testsupport::LogLinesWith("[PotTable] Claim from pot 0 skipped: a story chapter is running.");
        // Called directly because the selected event carries no value and cannot tell a tap from a
        // drop.
        world.renderer->TriggerActivePot(c.isTap);
        EXPECT_EQ(world.panel->claims, c.claimed ? std::vector<int32_t>{order->id()} : std::vector<int32_t>{}) << c.what;
        EXPECT_EQ(testsupport::LogLinesWith("[PotTable] Claim from pot 0 skipped: a story chapter is running.") - skips,
                  c.chapterRunning ? 1 : 0)
            << c.what;
    }
}

TEST(PotTableRendererTest, RaisingTheTableMovesEveryPieceAndRestoringPutsItBack) {
    Table t({0, 1}, 0);
    // A layer's number is its place in this list: Default is 0 and ActiveItems is 3, which the
    // checks below use.
    platform::view::SortingLayers::Define({"Default", "Items", "Bubbles", "ActiveItems", "Debug"});
    auto* plate = t.world.root->Find("Plate")->GetComponent<platform::view::SpriteRenderer>();
    const int plateOrder = plate->sortingOrder();
    platform::ui::Canvas* canvas = t.world.View(1).canvas();
    const int canvasLayer = canvas->sortingLayer(), canvasOrder = canvas->sortingOrder();
    // Returns the layers and orders that were in place, and the overload taking that list puts
    // them back.
    const auto saved = t.world.renderer->SetSortingLayer("ActiveItems", 101);
    EXPECT_EQ(plate->sortingLayer(), 3);
    EXPECT_EQ(plate->sortingOrder(), plateOrder + 101);
    auto* pot = t.world.View(1).node().Find("Pot")->GetComponent<platform::view::Drawable>();
    EXPECT_EQ(pot->sortingLayer(), 3);
    EXPECT_EQ(pot->sortingOrder(), 102) << "pots one above the given order";
    // That makes 26 entries: the three locked pots are raised along with the two unlocked ones.
    EXPECT_EQ(saved.size(), 1u + 5 * 5) << "the plate and each pot's pot, foam, roaster, glow and canvas";
    EXPECT_EQ(canvas->sortingOrder(), 102);
    t.world.renderer->SetSortingLayer(saved);
    EXPECT_EQ(canvas->sortingLayer(), canvasLayer);
    EXPECT_EQ(canvas->sortingOrder(), canvasOrder);
    EXPECT_EQ(plate->sortingLayer(), 0);
    EXPECT_EQ(plate->sortingOrder(), plateOrder);
    EXPECT_EQ(pot->sortingLayer(), 0);
}

} // namespace
