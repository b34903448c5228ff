/*
 * Boots the whole game twice over one data folder and follows a token run from its calendar entry
 * to its end. TokensRun prepares the tables and the schedule before the boot, notes the event's
 * state when gameplay is reached, and then moves the clock past the start. The first run plays one
 * marked order and saves; the second takes over both the folder and the elapsed time, because the
 * schedule holds absolute dates and a clock set back would put the run in the future again.
 */
#include "MiniMergeOrderPlay.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/currency/EnergyStorage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <typeindex>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Orders = Orchardy::Scripts::Orders;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;

// Folds "no such reward" and "a reward of zero" into the same 0, so callers test for a marked
// order with a plain > 0.
int TokensOn(const Orders::OrderData& order) {
    int32_t amount = 0;
    return order.reward().TryGet<Orders::MiniMergeEnergyOrderReward>(amount) ? amount : 0;
}

// One start of the game over a data folder: the remote configuration
// schedules "mm_bakery" from an hour after the first start, for three hours,
// from level 1; the hour passes as soon as the boot reaches gameplay.
struct TokensRun : appscreens::MiniMergeOrderPlay {
    // `kept` is the folder an earlier run left and `alreadyPassed` the clock time it used up;
    // without them the run starts fresh. The constructor only sets things up: the hooks below run
    // later, during the boot, and hold `this`, so the object must stay where it was built.
    explicit TokensRun(platform::Vector2 screen, const std::filesystem::path* kept = nullptr,
                       std::chrono::nanoseconds alreadyPassed = {})
        : MiniMergeOrderPlay(screen, kept, alreadyPassed) {
        // The shipped tables, but every order from price 4 on is marked while the cap allows, so the
        // orders left after the claim carry tokens too.
        resourcesDir = dir.path() / "resources";
        // The tables are edited in a private copy, so the raised chance never reaches the source
        // tree or another test.
        std::filesystem::copy(testsupport::SourceDir() / "Orchardy" / "Resources", resourcesDir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The table is parsed completely before the same path is opened for writing below, since
        // opening the output stream empties the file.
        nlohmann::json config = nlohmann::json::parse(std::ifstream(resourcesDir / "Data" / "mm_bakery_eventConfig.json"));
        // `at(0)` throws when the table has no first row, so a changed layout stops the test here
        // instead of leaving the chance unset.
        config.at(0)["orderTokensChance"] = "1";
        std::ofstream(resourcesDir / "Data" / "mm_bakery_eventConfig.json") << config.dump();
        // A resumed run keeps the schedule it finds in its folder. Writing a new one would count
        // from the later clock and place the start an hour after the restart, so there would be no
        // run to resume.
        beforeBoot = [this, kept] {
            if (kept) return;
            const Core::DateTime now = DeviceNow();
            // The schedule is dumped to text of its own, so the configuration carries JSON inside
            // a JSON string. With the device clock at 10:00 the entry runs from 11:00 to 14:00,
            // and the one coming-soon hour begins at once.
            nlohmann::json schedule = nlohmann::json::array(
                {{{"featureName", "MiniMergeTokensSpecialEvent"}, {"startDate", Stamp(now + std::chrono::hours(1))},
                  {"endDate", Stamp(now + std::chrono::hours(4))}, {"configId", "mm_bakery"}, {"comingSoonHours", 1}}});
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before the boot goes on.
            std::ofstream(dir.path() / "data" / "remote_config.json") << nlohmann::json{
                {"values",
                 {{"event_calendar_schedule", schedule.dump()}, {"mini_merge_tokens_enabled", true}, {"mini_merge_tokens_min_level", 1}}}}
                                                                        .dump();
        };
        // Subscribed before the boot, so an activation published at any point of it is counted.
        // The name filter drops the same message sent for other events.
        activations = engine.broker()
                          .Receive<Activated>()
                          .Subscribe([this](const Activated& m) {
                              if (m.name() == std::optional<std::string>("MiniMergeTokensSpecialEvent")) ++announced;
                          });
        // Both flags are sampled before the clock moves, because the coming-soon state ends with
        // the start. The five extra seconds put the clock clearly past the start rather than on
        // it. A run that is already active is left alone, so no time is taken from it.
        inGameplay = [this] {
            comingSoonAtBoot = Event().isComingSoonActiveRx().Value();
            activeAtBoot = Event().isActivated();
            if (!activeAtBoot) PassSeconds(3600 + 5);
        };
    }
    // The handler writes to `announced` through `this`, so the subscription ends before the
    // members do.
    ~TokensRun() { activations.Dispose(); }

    MM::MiniMergeTokensEvent& Event() { return *boot->container().Resolve<MM::MiniMergeTokensEvent>(); }
    // Takes the first match in the collection's own order and returns null when no open order
    // carries tokens. The shared pointer keeps the order readable after the claim has removed it
    // from the board.
    std::shared_ptr<Orders::OrderData> FirstOrderWithTokens() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && TokensOn(*order) > 0 && order->status() == Orders::EOrderStatus::Open) return order;
        return nullptr;
    }
    rx::Disposable activations;
    int announced = 0;
    // Filled by the gameplay hook, so they mean something only once the boot has returned.
    bool comingSoonAtBoot = false, activeAtBoot = false;
};

// The parameter is the screen size. It also goes into the screenshot names, so the two sizes do
// not overwrite each other's picture.
struct MiniMergeTokensInTheApp : testing::TestWithParam<platform::Vector2> {};

// The whole life of a run as the player meets it: it starts on the game's
// clock, a marked order's card carries tokens, brewing and claiming it puts
// them into the board's energy, a restart resumes the run without announcing
// it again, and its end takes the tokens off the open orders.
TEST_P(MiniMergeTokensInTheApp, AScheduledRunMarksOrdersPaysTheirTokensResumesAfterARestartAndEnds) {
    const std::string sizeName = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    // Declared outside the first run's scope, as the second run still reads the folder after the
    // first is gone.
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    {
        // The first game lives in a scope of its own, so it is torn down completely before the
        // second boots from what it left.
        TokensRun run(GetParam());
        ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
        EXPECT_TRUE(run.comingSoonAtBoot) << "an hour ahead the run is announced as coming soon";
        EXPECT_FALSE(run.activeAtBoot);
        MM::MiniMergeTokensEvent& event = run.Event();
        ASSERT_TRUE(event.isActivated()) << "the calendar woke at the start";
        EXPECT_EQ(event.configId(), "mm_bakery");
        EXPECT_EQ(run.announced, 1);
        ASSERT_NE(event.energy(), nullptr);
        EXPECT_EQ(event.energy()->amount(), 10) << "a new run starts with the bakery's tokens";

        const auto order = run.FirstOrderWithTokens();
        ASSERT_NE(order, nullptr) << "the merge screen opened during the run has orders with tokens";
        EXPECT_EQ(TokensOn(*order), 2);
        run.StepFrames(30);
        Orders::OrderView* card = run.Card(order->id());
        ASSERT_NE(card, nullptr);
        Orders::OrderRewardView* tokens = card->rewardBar()->ViewOf(std::type_index(typeid(Orders::MiniMergeEnergyOrderReward)));
        ASSERT_NE(tokens, nullptr) << "the card shows the tokens";
        EXPECT_TRUE(tokens->node().activeInHierarchy());
        run.Shot("mini_merge_tokens_order_card_" + sizeName + ".png");

        ASSERT_NO_FATAL_FAILURE(run.BrewAndClaim(order));
        EXPECT_FALSE(run.orders().ordersRx().Contains(order->id())) << "the claimed order leaves the board";
        // The run began with 10 and the order carried 2, so 12 means the claim paid exactly once;
        // a double payment would read 14.
        EXPECT_EQ(event.energy()->amount(), 12) << "the order's tokens reached the board's energy";
        run.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        // Preferences are read while the game is still alive, which is why the save is forced just
        // before. A missing record falls back to the text "null", which parses to a JSON null and
        // fails the object check below instead of throwing here.
        const nlohmann::json record =
            nlohmann::json::parse(run.engine.localPlatform()->preferences().GetString("MiniMergeTokensEvent", "null"));
        ASSERT_TRUE(record.is_object()) << "the save holds the run's record";
        EXPECT_EQ(record.value("configId", ""), "mm_bakery");
        EXPECT_EQ(record.value("energyAmount", 0), 12);
        run.Quit(kept.path());
        // Handed to the second run so that its clock goes on from here and the schedule's dates
        // keep their meaning.
        passed = run.passed;
    }

    const std::filesystem::path keptPath = kept.path();
    TokensRun next(GetParam(), &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToMergeScreen());
    MM::MiniMergeTokensEvent& event = next.Event();
    EXPECT_TRUE(next.activeAtBoot) << "the run resumes at the first calendar call";
    EXPECT_EQ(next.announced, 0) << "a resumed run is not announced again";
    ASSERT_NE(event.energy(), nullptr);
    EXPECT_EQ(event.energy()->amount(), 12);
    // Picked while the run is still on: after its end no order carries tokens, and this search
    // would find nothing to compare the card with.
    const auto marked = next.FirstOrderWithTokens();
    ASSERT_NE(marked, nullptr) << "orders of the resumed run still carry tokens";
    // Compares both ways, tokens exactly where the saved decision is true. `at` throws for an
    // order with no recorded decision, so a missing entry fails the test as well.
    for (const auto& [id, open] : next.orders().ordersRx())
        EXPECT_EQ(TokensOn(*open) > 0, event.saveData().orderDecisions.at(id)) << "order " << id << " keeps its decision";

    // The run lasts three hours in all, so four more pass its end however much of it the first
    // session used.
    next.PassSeconds(4 * 3600);
    EXPECT_FALSE(event.isActivated()) << "the run's own timer ended it";
    for (const auto& [id, open] : next.orders().ordersRx()) EXPECT_EQ(TokensOn(*open), 0) << "order " << id << " lost its tokens";
    next.StepFrames(30);
    // The card may have left the panel by now, so its reward bar is looked at only where the card
    // is still there.
    if (Orders::OrderView* card = next.Card(marked->id())) {
        EXPECT_EQ(card->rewardBar()->ViewOf(std::type_index(typeid(Orders::MiniMergeEnergyOrderReward))), nullptr);
    }
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTokensInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace
