/*
 * Plays the progress offer from the tower's badge to the end of the voyage in the booted app.
 * OfferRun copies the offer's shipped balance into the run's remote config before boot, so the
 * ladder is tested on shipped data. The test then discovers the first row's item, opens the
 * ladder, claims the free reward, buys the ticket, claims the rest and lets the time run out. Both
 * the service and the window's rows are checked along the way, so state and display have to agree.
 */
#include "FamiliarQuestPlay.h"
#include "MiniMergeVoyageRun.h"

#include "events/mini_merge/traveler/MiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferBadge.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferClaimButtonView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferRowView.h"
#include "events/mini_merge/traveler/offers/MiniMergeProgressOfferWindow.h"

#include "ui/rewards/RedNotifier.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
using appscreens::VoyageRun;

// The voyage of the calendar with the shipped progress offer beside it.
struct OfferRun : VoyageRun {
    explicit OfferRun(platform::Vector2 screen) : VoyageRun(screen) {
        // The base hook is copied first and called from the new one; assigning without it would
        // lose the voyage's schedule. Order counts inside as well: the schedule runs before the
        // config file is read, so what it set up is kept and one value is added. The hook holds
        // this, so the run must stay at its address until it boots.
        auto schedule = beforeBoot;
        beforeBoot = [this, schedule] {
            schedule();
            const auto file = dir.path() / "data" / "remote_config.json";
            nlohmann::json written = nlohmann::json::parse(std::ifstream(file));
            const nlohmann::json shipped =
                nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
            written["values"]["mini_merge_traveler_progress_offer_balance"] =
                shipped.at("values").at("mini_merge_traveler_progress_offer_balance");
            // The reading stream was a temporary and is closed by now, so truncating the file here
            // does not cut off the parse.
            std::ofstream(file) << written.dump();
        };
    }
    // Up to the tower with the voyage running, as BootToMergeScreen goes before it opens the board's screen.
    void BootToTower() {
        // A fatal failure returns from this method alone, which is why the test wraps its call in
        // ASSERT_NO_FATAL_FAILURE too.
        ASSERT_NO_FATAL_FAILURE(StartToGameplay());
        StepFrames(60);
        DismissGreeting();
    }
    MM::MiniMergeProgressOfferWindow* Window() { return InWindows<MM::MiniMergeProgressOfferWindow>("MiniMergeProgressOfferWindow"); }
};

struct MiniMergeTravelerOfferInTheApp : testing::TestWithParam<platform::Vector2> {};

// The tower's badge of a running voyage opens the ladder, the ticket is
// bought on the local store and both tracks of a discovered row are claimed.
TEST_P(MiniMergeTravelerOfferInTheApp, TheTowerBadgeOpensTheLadderWhereTheTicketIsBoughtAndRowsClaimed) {
    OfferRun run(GetParam());
    ASSERT_NO_FATAL_FAILURE(run.BootToTower());
    MM::MiniMergeTravelerEvent& event = run.Event();
    ASSERT_TRUE(event.isActivated());
    auto offer = run.boot->container().Resolve<MM::IMiniMergeProgressOfferService>();
    ASSERT_TRUE(offer->isActiveRx().Value()) << "the voyage's progress offer runs";
    ASSERT_GE(offer->currentConfig().rows.size(), 2u);
    const std::string first = offer->currentConfig().rows[0].itemId;
    event.MarkDiscovered(first);
    run.StepFrames(10);
    EXPECT_GE(offer->claimableCountRx().Value(), 1);

    MM::MiniMergeProgressOfferBadge* badge = nullptr;
    // The condition also stores what it finds, so badge holds the component from the check that
    // ended the wait.
    ASSERT_TRUE(run.StepUntil([&] { return (badge = appscreens::familiar::InScene<MM::MiniMergeProgressOfferBadge>(run, "MiniMergeProgressOfferBadge")) != nullptr; }))
        << "the tower shows the offer's badge";
    run.StepFrames(30);
    EXPECT_FALSE(badge->timerText()->text().empty());
    EXPECT_TRUE(badge->redNotifier()->node().activeSelf());
    run.Shot("mini_merge_progress_offer_badge_" + run.SizeName() + ".png");

    run.TapNode(badge->button()->node());
    MM::MiniMergeProgressOfferWindow* window = nullptr;
    ASSERT_TRUE(run.StepUntil([&] { return (window = run.Window()) != nullptr; }, 20)) << "the badge opens the ladder";
    ASSERT_EQ(window->rows().size(), offer->currentConfig().rows.size());
    run.StepFrames(150);
    EXPECT_TRUE(window->pendingReveal().empty());
    run.Shot("mini_merge_progress_offer_window_" + run.SizeName() + ".png");

    auto* row = window->rows()[0].get();
    ASSERT_TRUE(row->free().button && row->paid().button);
    // The free reward is claimed before the ticket is bought, which shows that this track does not
    // depend on it.
    run.TapNode(row->free().button->button()->node());
    run.StepFrames(60);
    EXPECT_EQ(row->free().state, MM::MiniMergeProgressOfferState::RewardState::Claimed);

    run.TapNode(window->buyButton()->node());
    ASSERT_TRUE(run.StepUntil([&] { return offer->isTicketBought(); }, 20)) << "the local store approves";
    run.StepFrames(150);
    EXPECT_EQ(window->buyButtonText()->text(), "Claim All");
    EXPECT_TRUE(window->buyButton()->interactable());
    run.Shot("mini_merge_progress_offer_window_bought_" + run.SizeName() + ".png");
    // The button that sold the ticket now claims. The row's free reward is already taken, so its
    // paid one is what this tap adds.
    run.TapNode(window->buyButton()->node());
    run.StepFrames(60);
    EXPECT_EQ(row->paid().state, MM::MiniMergeProgressOfferState::RewardState::Claimed);
    EXPECT_EQ(offer->claimableCountRx().Value(), 0);

    // The voyage's end takes the offer with it, and its window and badge go.
    run.PassSeconds(30 * 3600);
    ASSERT_TRUE(run.StepUntil([&] { return run.Window() == nullptr; }, 20)) << "the run's end closes the ladder";
    EXPECT_FALSE(offer->isActiveRx().Value());
    // The scene is searched again instead of asking badge, which may point at a destroyed node by
    // now.
    EXPECT_EQ(appscreens::familiar::InScene<MM::MiniMergeProgressOfferBadge>(run, "MiniMergeProgressOfferBadge"), nullptr);
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTravelerOfferInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
