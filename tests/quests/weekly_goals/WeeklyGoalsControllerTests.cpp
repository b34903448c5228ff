/*
 * Runs the real weekly goals task controllers against fakes and checks which amounts they report
 * for their task kind. A test pushes an event into a source (wallet, flask, sticker grants,
 * purchases or the clock), the controller turns it into a ReportProgress call, and the recording
 * service keeps the value for comparison. Initialize registers a controller with the service,
 * which activates it at once if the week is active; Deactivate stops the counting and Dispose
 * removes the registration. Events from before activation must leave no trace in the reports.
 */
#include "WeeklyGoalsWorld.h"

#include "collections/service/IStickerCollectionService.h"
#include "merge_field/discovery/IItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "platform/core/Random.h"
#include "rewards/service/IPendingRewardService.h"
#include "merge_screen/tools/tables/FlaskConfigRepository.h"
#include "quests/weekly_goals/CurrencyTaskControllers.h"
#include "quests/weekly_goals/LoginDaysTaskController.h"
#include "quests/weekly_goals/MakePurchasesTaskController.h"
#include "quests/weekly_goals/StickerTaskControllers.h"
#include "quests/weekly_goals/TriggerPyroTaskController.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "shop/purchases/IPurchaseService.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace weeklygoals;
using namespace std::chrono_literals;
using Collections::EStickerType;
using Collections::StickerStateList;

// Records what reached the service, kind by kind.
struct RecordingGoals final : Quests::IWeeklyGoalsService {
    // Read at the moment a controller registers. This fake does not react to later changes, so a
    // test that starts inactive has to call Activate itself.
    rx::ReactiveProperty<bool> active{true};
    rx::ReactiveProperty<int32_t> toClaim{0};
    rx::Subject<rx::Unit> dayAdvanced, never;
    Core::TimerV2 dayTimer, weekTimer;
    Quests::WeeklyGoalsConfig variant;
    // One entry per call and no running total, so a test can tell two reports of 1 from one report
    // of 2, and a report of 0 from no report.
    std::map<EWeeklyGoalsTaskType, std::vector<int32_t>> reports;
    // Plain pointers that own nothing; a controller has to outlive its use through this map.
    std::map<EWeeklyGoalsTaskType, Quests::IWeeklyGoalsTaskController*> registry;

    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    const rx::IReadOnlyReactiveProperty<int32_t>& tasksToClaim() const override { return toClaim; }
    Core::ITimer& timer() override { return dayTimer; }
    Core::ITimer& weeklyTimer() override { return weekTimer; }
    rx::Observable<rx::Unit> onDayAdvancedRx() const override { return dayAdvanced.AsObservable(); }
    rx::Observable<rx::Unit> onWeekRewardsRx() const override { return never.AsObservable(); }
    rx::Observable<rx::Unit> onTaskProgressChangedRx() const override { return never.AsObservable(); }
    // There is no week state here, so a controller under test must work without reading it.
    const Quests::IWeeklyGoalsState* state() const override { return nullptr; }
    const Quests::WeeklyGoalsConfig& config() const override { return variant; }
    // Stores the pointer first and then activates on the same call stack, so a controller may
    // already report progress before its Initialize returns.
    void RegisterTaskController(EWeeklyGoalsTaskType type, Quests::IWeeklyGoalsTaskController* c) override {
        registry[type] = c;
        if (active.Value()) c->Activate();
    }
    void DeregisterTaskController(EWeeklyGoalsTaskType type) override { registry.erase(type); }
    void ReportProgress(EWeeklyGoalsTaskType type, int32_t value) override { reports[type].push_back(value); }
    Quests::WeeklyGoalsRewardsBatch ClaimTask(int32_t, int32_t) override { return {}; }
    void MarkDayAsOpen(int32_t) override {}
};

// A loaded, active collection from the start, so that a grant pushed into the subject is the one
// thing a test has to supply.
struct Stickers final : Collections::IStickerCollectionService {
    rx::ReactiveProperty<bool> activeRx{true};
    rx::ReactiveProperty<Core::ELoadingState> loaded{Core::ELoadingState::Loaded};
    rx::Subject<StickerStateList> granted;
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loaded; }
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return activeRx; }
    rx::Observable<StickerStateList> onStickersGranted() const override { return granted.AsObservable(); }
    void OpenStickerPack(const std::string&) override {}
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Data::EStaticOrderDifficulty) override {
        return std::nullopt;
    }
};

struct Purchases final : Shop::IPurchaseService {
    // Tests push a product id here to stand for a completed purchase; the purchase call below
    // finishes with false and does not touch this subject.
    rx::Subject<std::string> succeeded;
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return succeeded.AsObservable(); }
    int purchasesCount() const override { return 0; }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    task::Task<bool> RealMoneyPurchase(std::string, Shop::PurchaseAnalyticData) override { co_return false; }
    std::string GetPrice(const std::string&) const override { return {}; }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<Shop::IRealMoneyDeliveryHandler>) override {}
    void RegisterSkuAliasProvider(std::shared_ptr<Shop::ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}
};

// Supplies a three-tier flask table, parsed by the real repository, as the static data that the
// flask is built with.
struct FlaskData final : testsupport::StaticDataStub {
    std::unique_ptr<MergeScreen::Tools::FlaskConfigRepository> tiers = testsupport::LoadTable<MergeScreen::Tools::FlaskConfigRepository>(
        R"([{"tier":"1","fillingCost":"100","profit":"50"},{"tier":"2","fillingCost":"300","profit":"50"},)"
        R"({"tier":"3","fillingCost":"600","profit":"100"}])");
    const MergeScreen::Tools::FlaskConfigRepository& flaskConfig() const override { return *tiers; }
};

// The flask's other collaborators; a break from a record touches none of them.
struct NoPending final : Rewards::IPendingRewardService {
    // The accessor returns a reference, so the empty list has to be a member that lives as long as
    // the fake.
    std::vector<Rewards::PendingRewardData> none;
    rx::Observable<Rewards::PendingRewardData> onPendingRewardAddedRx() const override { return {}; }
    rx::Observable<Rewards::PendingRewardData> onPendingRewardRemovedRx() const override { return {}; }
    const std::vector<Rewards::PendingRewardData>& mergeFieldPendingRewards() const override { return none; }
    void AddReward(const Rewards::PendingRewardData&) override {}
    void AddRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    void DequeueFirstReward() override {}
    bool TryMoveFirstRewardToBottom() override { return false; }
    void RemoveReward(const Rewards::PendingRewardData&) override {}
};

struct NoProgress final : MergeField::IItemProgressServiceFacade {
    std::map<std::string, const MergeField::ICategoryState*> none;
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor&, int32_t) const override { return true; }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return true; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return true; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    bool TryGetCategoryState(const std::string&, MergeField::ECategoryState&) const override { return false; }
};

// Sets the star count and the type, the two properties the sticker controllers are tested on, and
// leaves the rest at its defaults.
std::shared_ptr<Collections::StickerStateData> Sticker(int stars, EStickerType type) {
    auto sticker = std::make_shared<Collections::StickerStateData>();
    sticker->config.rarity = {stars, type};
    return sticker;
}

struct ControllerWorld {
    // Tuesday 9 January 2024, 10:00 UTC. The login test counts its dates from here.
    timetest::SteppedTime time{Utc(2024, 1, 9, 10)};
    std::shared_ptr<RecordingGoals> goals = std::make_shared<RecordingGoals>();
    // Looking up a kind with no reports creates an empty list, so tests can ask about any kind. A
    // std::map keeps its elements in place, so the returned reference stays valid and shows later
    // reports.
    const std::vector<int32_t>& Reports(EWeeklyGoalsTaskType type) { return goals->reports[type]; }
};

// Coins count when the balance rises, energy and gems when it falls, and a move the other way is
// not reported, not even as zero.
TEST(WeeklyGoalsControllersTest, CurrenciesCountRisesOfCoinsAndFallsOfEnergyAndGemsFromActivationOn) {
    ControllerWorld world;
    rx::MessageBroker walletBroker;
    // The wallet is given plain pointers to the loop and the broker, which are declared earlier
    // and so are destroyed after it.
    auto wallet = std::make_shared<Rewards::CurrencyService>(&world.time.loop, &walletBroker);
    wallet->coinStorage().Add(500, "test"); // before activation: not counted
    Quests::CollectCoinsTaskController coins(world.goals, wallet);
    Quests::SpendEnergyTaskController energy(world.goals, wallet);
    Quests::SpendGemsTaskController gems(world.goals, wallet);
    // Has to come before Initialize, because registering with an active service would start the
    // counting at once.
    world.goals->active.SetValue(false);
    coins.Initialize();
    energy.Initialize();
    gems.Initialize();
    // The controllers are registered but not active, so these 40 coins must not show up in the
    // reports.
    wallet->coinStorage().Add(40, "inactive");
    // Activating through the registry also proves that the controller registered itself under the
    // right kind.
    world.goals->registry[EWeeklyGoalsTaskType::CollectCoins]->Activate();
    energy.Activate();
    gems.Activate();

    // Coins go +120, -50, +30 and report 120 and 30. Gems go +20, -7 and report 7. Energy goes -5,
    // +10, -3 and reports 5 and 3. Spends are reported as positive amounts.
    wallet->coinStorage().Add(120, "order");
    wallet->coinStorage().TrySpend(50, "shop");
    wallet->coinStorage().Add(30, "order");
    wallet->gemsStorage().Add(20, "reward");
    wallet->gemsStorage().TrySpend(7, "skip");
    wallet->energyStorage().TrySpend(5, "produce");
    wallet->energyStorage().Add(10, "refill");
    wallet->energyStorage().TrySpend(3, "produce");
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::CollectCoins), (std::vector<int32_t>{120, 30}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::SpendGems), (std::vector<int32_t>{7}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::SpendEnergy), (std::vector<int32_t>{5, 3}));

    // Deactivate ends the reports but leaves the registration, which goes with Dispose.
    coins.Deactivate();
    wallet->coinStorage().Add(10, "after");
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::CollectCoins).size(), 2u);
    coins.Dispose();
    EXPECT_EQ(world.goals->registry.count(EWeeklyGoalsTaskType::CollectCoins), 0u);
}

// The flask is driven by loading saves, which moves it in and out of the broken state without
// playing a merge. Going from normal to broken counts as one break.
TEST(WeeklyGoalsControllersTest, FlaskBreaksCountFromActivationOn) {
    ControllerWorld world;
    MergeScreen::Tools::FlaskTool::Dependencies d;
    rx::MessageBroker broker;
    d.staticData = std::make_shared<FlaskData>();
    d.pendingRewards = std::make_shared<NoPending>();
    d.itemProgress = std::make_shared<NoProgress>();
    d.mergeFieldConfig = std::make_shared<MergeField::MergeFieldConfig>();
    // A plain pointer, so the broker has to outlive the flask; it is declared first and destroyed
    // later.
    d.broker = &broker;
    d.random = std::make_shared<platform::Random>();
    auto flask = std::make_shared<MergeScreen::Tools::FlaskTool>(std::move(d));
    MergeScreen::Tools::FlaskTool::SaveData broken;
    broken.state = 1;
    // The loot data is optional and has to be given a value before its fields can be set.
    broken.lootHelperData = MergeScreen::Tools::LootHelperData{};
    broken.lootHelperData->availableBonusRewardsCount = 1;
    broken.lootHelperData->progressAtBreak = 0.5f;
    MergeScreen::Tools::FlaskTool::SaveData normal;
    flask->LoadSave(broken, 1); // broken before activation: not a break of this week

    Quests::TriggerPyroTaskController pyro(world.goals, flask);
    // The service is active, so this registers and activates in one step. The flask is already
    // broken by then and nothing may be reported for it.
    pyro.Initialize();
    EXPECT_TRUE(world.Reports(EWeeklyGoalsTaskType::TriggerPyro).empty());
    // Starts from normal so that the next load is a real change into the broken state. The two
    // normal loads report nothing, which leaves two reports of 1.
    flask->LoadSave(normal, 1);
    flask->LoadSave(broken, 1);
    flask->LoadSave(normal, 1);
    flask->LoadSave(broken, 1);
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::TriggerPyro), (std::vector<int32_t>{1, 1}));
}

// One grant is seen by all seven controllers. The general one reports the size of the pack, even
// when it is 0, while the golden and star controllers report their matches and stay silent when
// there are none.
TEST(WeeklyGoalsControllersTest, APackCountsEveryStickerAndEachRarityKindAboveZero) {
    ControllerWorld world;
    auto stickers = std::make_shared<Stickers>();
    Quests::CollectStickersTaskController all(world.goals, stickers);
    Quests::CollectGoldenStickersTaskController golden(world.goals, stickers);
    Quests::Collect1StarStickersTaskController one(world.goals, stickers);
    Quests::Collect2StarStickersTaskController two(world.goals, stickers);
    Quests::Collect3StarStickersTaskController three(world.goals, stickers);
    Quests::Collect4StarStickersTaskController four(world.goals, stickers);
    Quests::Collect5StarStickersTaskController five(world.goals, stickers);
    // The list type is spelled out because the seven addresses have different types, from which no
    // common element type could be deduced.
    for (Quests::WeeklyGoalsTaskControllerBase* c :
         std::initializer_list<Quests::WeeklyGoalsTaskControllerBase*>{&all, &golden, &one, &two, &three, &four, &five})
        c->Initialize();

    // Three stickers give 3 for the general kind. The golden one has three stars and counts twice
    // over, once as golden and once as a 3-star sticker.
    stickers->granted.OnNext({Sticker(3, EStickerType::Golden), Sticker(1, EStickerType::Basic), Sticker(2, EStickerType::Basic)});
    // An empty pack adds a 0 to the general kind and nothing to the others, so their lists still
    // hold one report at most.
    stickers->granted.OnNext({});
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::CollectStickers), (std::vector<int32_t>{3, 0}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::CollectGoldenStickers), (std::vector<int32_t>{1}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::Collect1StarStickers), (std::vector<int32_t>{1}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::Collect2StarStickers), (std::vector<int32_t>{1}));
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::Collect3StarStickers), (std::vector<int32_t>{1}));
    EXPECT_TRUE(world.Reports(EWeeklyGoalsTaskType::Collect4StarStickers).empty());
    EXPECT_TRUE(world.Reports(EWeeklyGoalsTaskType::Collect5StarStickers).empty());

    // The size stays at 2, from the two grants above. The other controllers remain active, but
    // their lists are not read again.
    all.Deactivate();
    stickers->granted.OnNext({Sticker(1, EStickerType::Basic)});
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::CollectStickers).size(), 2u) << "an inactive controller counts nothing";
}

// The report is 1 for the purchase itself; the product id that comes with the event is not turned
// into an amount.
TEST(WeeklyGoalsControllersTest, APurchaseCountsOne) {
    ControllerWorld world;
    auto purchases = std::make_shared<Purchases>();
    Quests::MakePurchasesTaskController controller(world.goals, purchases);
    controller.Initialize();
    purchases->succeeded.OnNext("gems_small");
    EXPECT_EQ(world.Reports(EWeeklyGoalsTaskType::MakePurchases), (std::vector<int32_t>{1}));
}

// The controller remembers the last date it counted and reports again when the current UTC date is
// later. The counted dates here are 9, 10 and 11 January, and 11 January once more after the
// reset.
TEST(WeeklyGoalsControllersTest, LoginDaysCountOncePerUtcDateAndNotWhenTheClockGoesBack) {
    ControllerWorld world;
    auto saves = std::make_shared<testsupport::CountingSaves>();
    Quests::LoginDaysTaskController login(world.goals, saves, &world.time.loop);
    login.Initialize();
    // Held as a reference for the whole test, so each size check below sees the reports made up to
    // that point.
    const auto& reports = world.Reports(EWeeklyGoalsTaskType::LoginDays);
    EXPECT_EQ(reports.size(), 1u) << "the first check counts";

    // Returning from a pause and a day change are both moments when the date may be checked again;
    // neither may count 9 January twice.
    world.time.loop.SetPaused(true);
    world.time.loop.SetPaused(false);
    world.goals->dayAdvanced.OnNext({});
    EXPECT_EQ(reports.size(), 1u) << "the same date";

    // Fourteen hours after 10:00 is exactly midnight, the first moment of 10 January in UTC.
    world.time.Suspend(14h); // Wednesday
    world.goals->dayAdvanced.OnNext({});
    EXPECT_EQ(reports.size(), 2u);
    world.time.clocks.SetDevice(Utc(2024, 1, 8, 10)); // the device clock goes back two days
    // ServerTime is static and shared, so after the device clock is moved it is reset and then
    // given its clocks again, in that order.
    Core::ServerTime::ResetForTests();
    Core::ServerTime::SetClocks(&world.time.clocks.clock, &world.time.clocks.clock);
    world.goals->dayAdvanced.OnNext({});
    // 8 January is earlier than the last counted date, 10 January, so nothing is reported and the
    // remembered date must not move back. Otherwise a clock set back and forth could earn the same
    // day again.
    EXPECT_EQ(reports.size(), 2u);
    world.time.clocks.SetDevice(Utc(2024, 1, 11, 1));
    Core::ServerTime::ResetForTests();
    Core::ServerTime::SetClocks(&world.time.clocks.clock, &world.time.clocks.clock);
    world.goals->dayAdvanced.OnNext({});
    EXPECT_EQ(reports.size(), 3u) << "past the last counted date again";

    // A week restart sets the date back a day and saves, so the reactivation counts today.
    login.Deactivate();
    login.Reset();
    // The three counts above asked for no save through this counter; the reset makes the first
    // request.
    EXPECT_EQ(saves->saves, 1);
    // Today is 11 January, so one day back is 10 January, at midnight. Activation then finds a
    // later date and makes the fourth report.
    EXPECT_EQ(login.lastLoginDate(), Utc(2024, 1, 10));
    login.Activate();
    EXPECT_EQ(reports.size(), 4u);
}

} // namespace
