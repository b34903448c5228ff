/*
 * Checks the stack of rewards that wait for the merge field, and the controllers that turn granted
 * rewards into stack entries or promised currency. One fixture drives the pending service directly
 * and collects its added and removed events, while the other goes through the reward service and
 * looks at what the controllers leave behind. The stack holds one item per entry with the top at
 * the back of the vector, whereas a save lists the entries from the top down. Several checks count
 * log lines by their text, so both fixtures clear the recent log when they are built.
 */
#include "RewardTestSupport.h"

#include "platform/core/FrameLoop.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/service/CurrencyRewardController.h"
#include "rewards/service/PendingRewardController.h"
#include "rewards/service/PendingRewardService.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CompletedTasks.h"
#include "story/tutorial/ITutorialService.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace rewardtest;

namespace {

// Only ActivateTutorial leaves a trace. The task methods return finished tasks, so code that
// awaits them would carry on at once, and GetTutorialState hands out the same None property
// whatever id is asked for.
struct FakeTutorials final : Orchardy::Scripts::Story::ITutorialService {
    void ActivateTutorial(const std::string& id) override { activated.push_back(id); }
    task::Task<void> CreateTutorialWindowAsync(
        std::shared_ptr<const Orchardy::Scripts::Story::StepControllers::Data::TutorialInteractionStepData>) override {
        return task::CompletedTask();
    }
    task::Task<void> TutorialPlaysAsync() override { return task::CompletedTask(); }
    void StartTutorial(const std::string&) override {}
    const rx::IReadOnlyReactiveProperty<Orchardy::Scripts::Story::ETutorialState>& GetTutorialState(const std::string&) override {
        return state;
    }
    std::vector<std::string> activated;
    rx::ReactiveProperty<Orchardy::Scripts::Story::ETutorialState> state{Orchardy::Scripts::Story::ETutorialState::None};
};

using P = PendingRewardData;
// Records of one item, the form in which the stack keeps its entries, so they can be compared with
// its contents directly.
const P A{"A", 1, ERewardType::General}, B{"B", 1, ERewardType::General}, C{"C", 1, ERewardType::General};

// Reverses the stack so that expectations read from the top down: after adding C, B, A the vector
// is {C, B, A} and this gives {A, B, C}.
std::vector<P> TopFirst(const PendingRewardService& s) {
    const auto& stack = s.mergeFieldPendingRewards();
    return {stack.rbegin(), stack.rend()};
}

class PendingRewardsTest : public testing::Test {
protected:
    // Subscribes before a test adds anything, so added and removed hold the events from the first
    // reward on. The handlers store copies, which keeps the event history apart from what the
    // stack holds.
    PendingRewardsTest() {
        platform::Log::ClearRecent();
        pending.onPendingRewardAddedRx().Subscribe([this](const P& r) { added.push_back(r); }).AddTo(subs);
        pending.onPendingRewardRemovedRx().Subscribe([this](const P& r) { removed.push_back(r); }).AddTo(subs);
    }
    std::shared_ptr<FakeTutorials> tutorials = std::make_shared<FakeTutorials>();
    // The id check refuses only "NotAnItem", so the other made-up ids in these tests pass without
    // an item table.
    PendingRewardService pending{tutorials, [](const std::string& id) { return id != "NotAnItem"; }};
    rx::CompositeDisposable subs;
    std::vector<P> added, removed;
};

TEST_F(PendingRewardsTest, AddSplitsIntoSingleItemsAndEmitsTheGivenRecordOnce) {
    // One call with a count of 3 pushes three entries but raises one event, which carries the
    // original count. The two tutorials are likewise activated once for the call and not once per
    // item.
    pending.AddReward(P("PlantGenerator4", 3, ERewardType::General));
    EXPECT_EQ(TopFirst(pending), std::vector<P>(3, P("PlantGenerator4", 1, ERewardType::General)));
    EXPECT_EQ(added, std::vector<P>{P("PlantGenerator4", 3, ERewardType::General)});
    EXPECT_EQ(tutorials->activated,
              (std::vector<std::string>{"tutorial_pending_plant_generator", "tutorial_generator_upgrade"}));

    pending.AddReward(P("B", 0, ERewardType::General));
    EXPECT_EQ(pending.mergeFieldPendingRewards().size(), 3u) << "a count of 0 pushes nothing";
    EXPECT_EQ(added.size(), 2u) << "but is still announced";
}

// The same id is added under two types to show that the type decides. As General it meets the id
// check and is refused, without an added event; as StickerPack it is pushed although the check
// would refuse it.
TEST_F(PendingRewardsTest, UnknownItemsAreReportedNotPushedStickerPacksPass) {
    pending.AddReward(P("NotAnItem", 2, ERewardType::General));
    EXPECT_TRUE(pending.mergeFieldPendingRewards().empty());
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(testsupport::LogLinesWith("Unknown item id 'NotAnItem' x2"), 1);
    pending.AddReward(P("NotAnItem", 1, ERewardType::StickerPack));
    EXPECT_EQ(pending.mergeFieldPendingRewards().size(), 1u) << "the sticker collection checks packs on opening";
}

TEST_F(PendingRewardsTest, MoveRemoveAndDequeue) {
    pending.AddRewards({C, B, A});   // top: A
    // Takes A from the top and puts it underneath, so the order from the top goes from {A, B, C}
    // to {B, C, A} while B and C keep their places relative to each other.
    EXPECT_TRUE(pending.TryMoveFirstRewardToBottom());
    EXPECT_EQ(TopFirst(pending), (std::vector<P>{B, C, A}));

    pending.LoadDefaults();
    pending.AddRewards({A, B, A});
    removed.clear();
    // Takes out both A entries but raises a single removed event. Removing C afterwards finds no
    // match and raises none, so the count stays at 1.
    pending.RemoveReward(A);
    EXPECT_EQ(TopFirst(pending), std::vector<P>{B});
    EXPECT_EQ(removed, std::vector<P>{A});
    pending.RemoveReward(C);
    EXPECT_EQ(removed.size(), 1u);
    // Only B is left, so there is nothing to move it under and the call reports false.
    EXPECT_FALSE(pending.TryMoveFirstRewardToBottom());
    pending.DequeueFirstReward();
    EXPECT_EQ(removed, (std::vector<P>{A, B}));
    pending.DequeueFirstReward();   // empty: logged, nothing emitted
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(PendingRewardsTest, SaveAndReloadKeepTheOrderAndDropBadEntries) {
    pending.AddRewards({C, B, A});
    const nlohmann::json record = *pending.GetSave();
    // The record starts with the top entry, the reverse of the vector order. Loading has to turn
    // it round again; pushing the entries in file order would leave C on top instead of A.
    EXPECT_EQ(record, nlohmann::json::parse(R"([{"id":"A","count":1,"type":0},{"id":"B","count":1,"type":0},{"id":"C","count":1,"type":0}])"));

    PendingRewardService reloaded{nullptr, nullptr};
    reloaded.LoadSave(record.get<PendingRewardService::SaveData>(), 1);
    EXPECT_EQ(TopFirst(reloaded), (std::vector<P>{A, B, C}));
    reloaded.LoadSave(PendingRewardService::SaveData{}, 1);
    EXPECT_EQ(reloaded.mergeFieldPendingRewards().size(), 3u) << "reloading while running changes nothing";

    // The first entry is dropped for its type of 1 and the second for its count of -4, which
    // accounts for the two log lines. The third has no count and is read as one item. This happens
    // while the JSON is converted, before a service is given the data.
    const auto broken = nlohmann::json::parse(R"([{"id":"A","count":1,"type":1},{"id":"B","count":-4,"type":0},{"id":"C","type":13}])");
    const auto save = broken.get<PendingRewardService::SaveData>();
    EXPECT_EQ(save.rewards, std::vector<P>{P("C", 1, ERewardType::StickerPack)});
    EXPECT_EQ(testsupport::LogLinesWith("[PendingRewardService] Saved pending reward ["), 2);
}

// Every saved entry stands for one item. A larger count (up to the int limit,
// which the item counts would overflow on summing) is kept as the one item,
// and a record of none or less (the reader already refuses negative text) is
// dropped, each with a report.
TEST_F(PendingRewardsTest, LoadedCountsOtherThanOneAreClampedOrRefusedWithAReport) {
    const auto record = nlohmann::json::parse(R"([
      {"id":"A","count":1,"type":0}, {"id":"C","count":5,"type":0}, {"id":"E","count":2147483647,"type":13}])");
    auto save = record.get<PendingRewardService::SaveData>();
    // These two are appended after the conversion so that the service's own check in LoadSave
    // meets them. C and E are then cut to one item with a report each, B and D are dropped with a
    // report each, and A passes without one.
    save.rewards.push_back(P("B", 0, ERewardType::General));
    save.rewards.push_back(P("D", -2, ERewardType::General));
    PendingRewardService reloaded{nullptr, nullptr};
    reloaded.LoadSave(save, 1);

    EXPECT_EQ(TopFirst(reloaded), (std::vector<P>{A, P("C", 1, ERewardType::General), P("E", 1, ERewardType::StickerPack)}));
    EXPECT_EQ(testsupport::LogLinesWith("kept as one item: an entry holds one item"), 2);
    EXPECT_EQ(testsupport::LogLinesWith("dropped: an entry holds one item"), 2);
    EXPECT_EQ(nlohmann::json(*reloaded.GetSave()),
              nlohmann::json::parse(R"([{"id":"A","count":1,"type":0},{"id":"C","count":1,"type":0},{"id":"E","count":1,"type":13}])"))
        << "what is saved again is what the stack holds";
}

class ControllerTest : public testing::Test {
protected:
    // One controller class serves several keys here, so a difference between General and
    // StickerPack, or between coins and gems, has to come from the key or the reward and not from
    // the class.
    ControllerTest() {
        platform::Log::ClearRecent();
        container.BindInstance<IPendingRewardService>(pending);
        container.BindInstance<ICurrencyService>(currency);
        factory->Register<PendingRewardController>("General");
        factory->Register<PendingRewardController>("StickerPack");
        for (const char* key : {"Currency", "CoinCurrency", "EnergyCurrency", "GemCurrency"})
            factory->Register<CurrencyRewardController>(key);
        container.Start(loop);
    }
    platform::FrameLoop loop;
    di::Container container;
    std::shared_ptr<IPendingRewardService> pending = std::make_shared<PendingRewardService>(nullptr, nullptr);
    rx::MessageBroker broker;
    std::shared_ptr<ICurrencyService> currency = std::make_shared<CurrencyService>(&loop, &broker);
    std::shared_ptr<RewardControllerFactory> factory = std::make_shared<RewardControllerFactory>(container);
    // Its initialiser uses factory and broker, so it must stay declared after both. It is built
    // before the constructor body registers the controllers, which works because the service and
    // the fixture share one factory object.
    RewardService service{factory, std::make_shared<PredefinedRewardContainers>(broker)};
};

TEST_F(ControllerTest, PendingControllerPushesTheOlderRecordWhenApplied) {
    auto item = service.Register(RewardData("PlantGenerator4", 2, "General"));
    auto pack = service.Register(RewardData("pack_1", 1, "StickerPack"));
    // Grant only moves the promise to Granting, and the push happens in ApplyGrant. The order of
    // the ApplyGrant calls therefore decides the stack order: two generator entries for the count
    // of 2, then the pack on top.
    item->Grant(true);
    EXPECT_TRUE(pending->mergeFieldPendingRewards().empty()) << "granting alone applies nothing";
    item->ApplyGrant();
    pack->Grant(true).ApplyGrant();
    EXPECT_EQ(pending->mergeFieldPendingRewards(),
              (std::vector<P>{{"PlantGenerator4", 1, ERewardType::General}, {"PlantGenerator4", 1, ERewardType::General},
                              {"pack_1", 1, ERewardType::StickerPack}}));
    EXPECT_EQ(item->currentState(), EPromiseState::Granted) << "the presentation completes it";
}

TEST_F(ControllerTest, CurrencyControllerPromisesToTheNamedStorage) {
    struct Case {
        RewardData reward;
        int gems, coins;
    };
    const Case cases[] = {
        {{"GemCurrency1", 5, "Currency"}, 5, 0},
        {{"CoinCurrency1", 7, "GemCurrency"}, 7, 0},   // the type names the storage whatever the id
        {{"CoinCurrency1", 4, "CoinCurrency"}, 0, 4},
    };
    for (const Case& c : cases) {
        // The currency service lives through the whole table and its promised amounts add up: gems
        // stand at 5 after the first case and 5 + 7 = 12 after the second. Each case is therefore
        // judged by the difference from the amounts noted here.
        const int gems = currency->gemsStorage().promisedAmount(), coins = currency->coinStorage().promisedAmount();
        service.Register(c.reward)->Grant(true).ApplyGrant();
        EXPECT_EQ(currency->gemsStorage().promisedAmount() - gems, c.gems) << c.reward.ToString();
        EXPECT_EQ(currency->coinStorage().promisedAmount() - coins, c.coins) << c.reward.ToString();
    }
    // The id is looked up without its trailing digit, as StarCurrency, and no storage answers to
    // that key. The promise fails while the grant is applied and so does not get past Granting.
    auto unknown = service.Register(RewardData("StarCurrency1", 3, "Currency"));
    unknown->Grant(true).ApplyGrant();
    EXPECT_TRUE(unknown->isFailed());
    EXPECT_EQ(unknown->currentState(), EPromiseState::Granting);
    EXPECT_EQ(testsupport::LogLinesWith("Currency storage with key StarCurrency not found."), 1);
}

} // namespace
