/*
 * Drives the one-plus-one offer from its start on reaching stage 2 to two different outcomes in
 * the booted app. OnePlusOneRun adds the shipped balances of both offers to the run's config
 * before boot, so the progress offer runs beside it. One test buys: the purchase ends the offer,
 * while the window keeps the rewards in its cache until each side is claimed. The other closes the
 * window without buying and follows the offer through the tower's badge group back to its window.
 */
#include "FamiliarQuestPlay.h"
#include "MiniMergeVoyageRun.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferGroupView.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferService.h"
#include "events/mini_merge/traveler/offers/MiniMergeOfferWindow.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "events/mini_merge/views/MiniMergeTowerBadge.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using appscreens::VoyageRun;

// The voyage of the calendar with the shipped offers beside it.
struct OnePlusOneRun : VoyageRun {
    explicit OnePlusOneRun(platform::Vector2 screen) : VoyageRun(screen) {
        auto schedule = beforeBoot;
        // The copied base hook goes first, since the file is read, extended and written back as a
        // whole: anything put there earlier is carried over.
        beforeBoot = [this, schedule] {
            schedule();
            const auto file = dir.path() / "data" / "remote_config.json";
            nlohmann::json written = nlohmann::json::parse(std::ifstream(file));
            const nlohmann::json shipped =
                nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
            // at() throws on a missing key, so a balance dropped from the shipped config raises an
            // error here instead of leaving an offer silently absent.
            for (const char* key : {"mini_merge_traveler_progress_offer_balance", "mini_merge_traveler_1_plus_1_offer_balance"})
                written["values"][key] = shipped.at("values").at(key);
            std::ofstream(file) << written.dump();
        };
    }
    void BootToTower() {
        ASSERT_NO_FATAL_FAILURE(StartToGameplay());
        StepFrames(60);
        DismissGreeting();
    }
    // The key of stage 1 found and the door taken, as the stage advancer does.
    void TravelOn() {
        // The key comes first because the door needs it. A refused advance is a fatal failure, and
        // the tests stop there through ASSERT_NO_FATAL_FAILURE.
        Event().GrantKey();
        ASSERT_TRUE(Event().AdvanceStage());
    }
    MM::MiniMergeOfferWindow* Window() { return InWindows<MM::MiniMergeOfferWindow>("MiniMergeOfferWindow"); }
    // The reference comes from a temporary Resolve result, so it relies on the container keeping
    // the service for as long as the run is used.
    MM::MiniMergeOfferService& Offer() { return *boot->container().Resolve<MM::MiniMergeOfferService>(); }
    Orchardy::Scripts::Rewards::ICurrencyService& Currency() { return *boot->container().Resolve<Orchardy::Scripts::Rewards::ICurrencyService>(); }
};

struct MiniMergeOnePlusOneInTheApp : testing::TestWithParam<platform::Vector2> {};

// Travelling to stage 2 starts the offer and queues its window, which sells
// on the local store and pays both bundles.
TEST_P(MiniMergeOnePlusOneInTheApp, TravellingToStageTwoOpensTheOfferWhoseApprovedPurchasePaysBothBundles) {
    OnePlusOneRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    ASSERT_TRUE(run.Event().isActivated());
    EXPECT_FALSE(run.Offer().isActiveRx().Value()) << "stage 1 has no offer";

    ASSERT_NO_FATAL_FAILURE(run.TravelOn());
    MM::MiniMergeOfferWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Window()) != nullptr; }, 20)) << "stage 2 opens the offer";
    EXPECT_TRUE(run.Offer().isActiveRx().Value());
    EXPECT_THAT(run.Offer().saveData().startedOfferIds, testing::ElementsAre("voyage_harbour"));
    // Two frames in, the window is pictured before it has opened up; the 240 frames that follow
    // let it finish before a button is tapped.
    run.StepFrames(2);
    run.Shot("mini_merge_one_plus_one_window_closed_" + run.SizeName() + ".png");
    run.StepFrames(240);
    EXPECT_FALSE(window->buyButtonText()->text().empty());
    EXPECT_TRUE(window->buyButton()->interactable());
    run.Shot("mini_merge_one_plus_one_window_open_" + run.SizeName() + ".png");

    // Before a purchase the free side only says to buy first.
    run.TapNode(window->freeButton()->node());
    run.StepFrames(40);
    // A popup alpha above one half shows the hint, and the empty cache shows that the tap handed
    // out nothing.
    EXPECT_GT(window->popupGroup()->alpha, 0.5f);
    EXPECT_FALSE(window->cache().hasAnyRewards());

    auto& currency = run.Currency();
    // Taken before the purchase, so that the final sum covers both sides: from 100 gems the test
    // expects 170.
    const int gems = currency.gemsStorage().amount();
    run.TapNode(window->buyButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return window->cache().hasPaidRewards(); }, 20)) << "the local store approves";
    // The offer ends with the approval, not with the claims. From here on the window works from
    // its cached rewards.
    EXPECT_FALSE(run.Offer().isActiveRx().Value()) << "bought: the offer is over";
    run.StepFrames(40);
    EXPECT_EQ(window->buyButtonText()->text(), "Claim");
    run.Shot("mini_merge_one_plus_one_window_bought_" + run.SizeName() + ".png");
    // The button that bought now claims the paid side. The free side has its own button, and the
    // window closes after that one is tapped as well.
    run.TapNode(window->buyButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return !window->cache().hasPaidRewards(); }, 20)) << "the paid side claimed";
    run.StepFrames(20);
    run.TapNode(window->freeButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Window() == nullptr; }, 20)) << "both sides claimed close the window";
    run.StepFrames(120);
    EXPECT_EQ(currency.gemsStorage().amount(), gems + 60 + 10) << "both bundles' gems";
    run.EndRun();
}

// Reached on the tower, the window opens on its own; closed, the tower shows
// the two offers' group, folded to the one that ends first, unfolded by its arrow.
TEST_P(MiniMergeOnePlusOneInTheApp, OnTheTowerTheWindowOpensOnItsOwnAndTheBadgeGroupFolds) {
    OnePlusOneRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    auto progress = run.boot->container().Resolve<MM::IMiniMergeProgressOfferService>();
    // Checked before travelling, since the badge group expected later needs two offers running at
    // once.
    ASSERT_TRUE(progress->isActiveRx().Value());
    ASSERT_NO_FATAL_FAILURE(run.TravelOn());
    MM::MiniMergeOfferWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Window()) != nullptr; }, 20)) << "queued on its own off the board";
    EXPECT_FALSE(run.Offer().isRedDotActiveRx().Value()) << "opened: the red dot goes";
    run.StepFrames(240);
    run.TapNode(window->closeButtonView()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Window() == nullptr; }, 20));

    MM::MiniMergeOfferGroupView* group = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (group = appscreens::familiar::InScene<MM::MiniMergeOfferGroupView>(run, MM::MiniMergeOfferGroupView::ADDRESS)) != nullptr; }))
        << "both offers run: their group stands in the tower";
    run.StepFrames(30);
    // The offer ending sooner goes on top: 4 hours are fewer than 29, so the folded group shows
    // the one-plus-one badge and hides the progress badge.
    EXPECT_FALSE(group->isProgressOnTop()) << "4 hours against the run's 29";
    EXPECT_TRUE(group->offerBadge()->node().activeSelf());
    EXPECT_FALSE(group->progressBadge()->node().activeSelf());
    run.Shot("mini_merge_offer_group_folded_" + run.SizeName() + ".png");
    run.TapNode(group->arrowButton()->node());
    run.StepFrames(30);
    EXPECT_TRUE(group->isUnfolded());
    EXPECT_TRUE(group->progressBadge()->node().activeSelf());
    run.Shot("mini_merge_offer_group_unfolded_" + run.SizeName() + ".png");

    // The earlier window pointer is stale after the close, so the reopened window is looked up
    // anew.
    run.TapNode(group->offerBadge()->button()->node());
    ASSERT_TRUE(run.StepUntil([&] { return run.Window() != nullptr; }, 20)) << "the badge opens the window again";
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeOnePlusOneInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
