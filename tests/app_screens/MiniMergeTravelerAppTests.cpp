/*
 * Follows a voyage item from an order's card to the event's pending queue, across a restart and on
 * to the payout at the voyage's end, and in a second test watches the orders panel's widget react
 * to the same landing. VoyageRun supplies the boot, the clock and the windows. Both tests treat
 * the event's queue as the truth and compare the card, the widget's count and the restored state
 * with it, so counts are read before the claim and checked against it afterwards.
 */
#include "MiniMergeVoyageRun.h"

#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/views/MiniMergeOrderWidget.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Orders = Orchardy::Scripts::Orders;
using appscreens::TravelerItemOf;
using appscreens::VoyageRun;

struct MiniMergeTravelerInTheApp : testing::TestWithParam<platform::Vector2> {};

// The calendar starts the voyage on the game's clock, an order's card shows
// its traveler item in the extra slot, brewing and claiming the order puts
// the item on the run's pending stack, a restart keeps it there, and the
// voyage's end is paid.
TEST_P(MiniMergeTravelerInTheApp, AScheduledVoyagePutsItsOrderItemsOnThePendingStackAndKeepsThemAcrossARestart) {
    const std::string sizeName = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    // Holds a copy of the queue's ids beyond the first run's scope, to be compared with what the
    // second run loads.
    std::vector<std::string> stack;
    {
        VoyageRun run(GetParam());
        ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
        EXPECT_TRUE(run.comingSoonAtBoot) << "an hour ahead the voyage is coming soon";
        MM::MiniMergeTravelerEvent& event = run.Event();
        ASSERT_TRUE(event.isActivated()) << "the calendar started the voyage";
        EXPECT_EQ(event.configId(), "mm_voyage");
        EXPECT_EQ(event.currentStage(), 1);
        const int seeded = event.queue().count();
        EXPECT_EQ(seeded, 3) << "the run starts with the balance's initial items";

        const auto order = run.FirstOrderWithItem();
        ASSERT_NE(order, nullptr) << "orders of the merge screen carry traveler items";
        // The id is copied out before the claim, so the item that lands on the stack can be
        // compared with the one the order promised.
        const std::string item = TravelerItemOf(*order);
        run.StepFrames(30);
        Orders::OrderView* card = run.Card(order->id());
        ASSERT_NE(card, nullptr);
        platform::ui::RectTransform* slot = nullptr;
        // The anchor comes back through `slot`. A fatal assert is used because the next line
        // dereferences it.
        ASSERT_TRUE(card->TryGetExtraRewardSlotAnchor(0, slot));
        EXPECT_TRUE(slot->node().activeInHierarchy()) << "the card shows the item in its extra slot";
        run.Shot("mini_merge_traveler_order_card_" + sizeName + ".png");

        ASSERT_NO_FATAL_FAILURE(run.BrewAndClaim(order));
        EXPECT_EQ(event.queue().count(), seeded + 1) << "the claimed order's item waits on the pending stack";
        // New items are pushed at the back: with three seeded items the claimed one becomes the
        // fourth, at index 3.
        EXPECT_EQ(event.queue().pendingItemIds().back(), item);
        stack = event.queue().pendingItemIds();
        run.Quit(kept.path());
        passed = run.passed;
    }
    const std::filesystem::path keptPath = kept.path();
    VoyageRun next(GetParam(), &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToMergeScreen());
    ASSERT_TRUE(next.Event().isActivated()) << "the voyage resumes";
    EXPECT_EQ(next.Event().queue().pendingItemIds(), stack) << "the restart kept the stack";

    // The voyage's end: its ended card's turn comes and the run is paid, once, when the card closes.
    MM::MiniMergeTravelerEvent& event = next.Event();
    // Thirty hours carry the clock past the voyage's end, which the next line confirms before the
    // ended card is waited for.
    next.PassSeconds(30 * 3600);
    EXPECT_FALSE(event.isActivated());
    using CardData = MM::MiniMergeTravelerEventWindowData;
    ASSERT_TRUE(next.StepUntil([&] { return next.IsOpen<CardData>(); })) << "the ended card opens";
    // The same key is asked before and after the close. Only the change from false to true shows
    // that closing the card, and not the end of the run itself, sets off the payment.
    EXPECT_FALSE(event.IsStashHanded(MM::MiniMergeTravelerEvent::OccurrenceKey(event.savedEventId(), 0))) << "paid after the card";
    next.windows().CloseFor<CardData>("test");
    // The payment is not expected within the closing call itself, so frames are stepped before the
    // key is asked again.
    next.StepFrames(120);
    EXPECT_TRUE(event.IsStashHanded(MM::MiniMergeTravelerEvent::OccurrenceKey(event.savedEventId(), 0)));
    EXPECT_EQ(event.saveData().endedCardShownEventId, event.savedEventId());
    next.EndRun();
}

// On the merge screen the orders panel's widget counts the voyage's waiting
// items; a claimed order's item landing on the stack punches the widget's
// icon and sparks its particles, and the count follows.
TEST_P(MiniMergeTravelerInTheApp, TheOrderWidgetCountsTheWaitingItemsAndPunchesWhenOneLands) {
    const std::string sizeName = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    VoyageRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
    MM::MiniMergeTravelerEvent& event = run.Event();
    ASSERT_TRUE(event.isActivated());
    platform::scene::Node* widgetNode = run.FindIn(run.engine.scenes().GetSceneByName("MergeScreenScene"), MM::MiniMergeOrderWidget::ADDRESS);
    ASSERT_NE(widgetNode, nullptr) << "the orders panel shows the voyage's widget";
    auto* widget = widgetNode->GetComponent<MM::MiniMergeOrderWidget>();
    ASSERT_NE(widget->redDot(), nullptr);
    ASSERT_TRUE(widget->redDot()->node().activeInHierarchy()) << "the seeded items wait";
    EXPECT_EQ(widget->redDot()->text()->text(), std::to_string(event.queue().count()));
    ASSERT_NE(widget->onCollectVfx(), nullptr);
    // The icon must be at rest before the claim, or the watch below could take an older punch for
    // the landing.
    EXPECT_FALSE(widget->collectTween().IsActive());

    // Punch and particles are short and may be over by the time the claim returns, so they are
    // sampled inside the queue's change notification. The or keeps a true once seen, even if a
    // later change finds the widget at rest. For the flags to be set, the widget must have started
    // its reaction by the time this handler runs.
    bool punched = false, sparked = false;
    rx::Disposable watch = event.queue().changed().Subscribe([&](const rx::Unit&) {
        punched = punched || widget->collectTween().IsActive();
        sparked = sparked || widget->onCollectVfx()->isPlaying();
    });
    const int before = event.queue().count();
    const auto order = run.FirstOrderWithItem();
    ASSERT_NE(order, nullptr);
    ASSERT_NO_FATAL_FAILURE(run.BrewAndClaim(order));
    // Ended straight after the claim, because the handler refers to locals of this test and later
    // changes are not part of the landing.
    watch.Dispose();
    ASSERT_EQ(event.queue().count(), before + 1);
    EXPECT_TRUE(punched) << "the landing punched the icon";
    EXPECT_TRUE(sparked) << "and played the collect particles";
    // The text follows the queue by one: with three items waiting before the claim, the dot now
    // reads "4".
    EXPECT_EQ(widget->redDot()->text()->text(), std::to_string(before + 1));
    run.Shot("mini_merge_traveler_order_widget_red_dot_" + sizeName + ".png");
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTravelerInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
