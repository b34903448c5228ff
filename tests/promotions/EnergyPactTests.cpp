/*
 * Plays whole runs of the Energy Pact: a calendar run is activated, coins are collected, the pact
 * is bought or delivered late, and the run ends or the process restarts. Each test builds a
 * PactWorld, calls StartPact and passes time through Step, which also applies the rewards the
 * service promised. Windows stay open until the test closes them, and outcomes hang on that: a
 * main window left open past the finish date holds the run back from ending.
 */
#include "promotions/PromotionsWorld.h"

#include "promotions/energy_pact/EnergyPactService.h"
#include "shop/segment/ISegmentationService.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace std::chrono_literals;
using Orchardy::Scripts::Promotions::EnergyPactChallengeOverWindowData;
using Orchardy::Scripts::Promotions::EnergyPactSaveData;
using Orchardy::Scripts::Promotions::EnergyPactService;
using Orchardy::Scripts::Promotions::EnergyPactWindowData;

// Two variants: the non-payers' with three missions, the high-value payers' with one.
const char* kPactBalance = R"({
  "segments": {"nonPayer": "base", "standardPayer": "base", "standardPayerAfterPurchase": "big", "highValuePayer": "big"},
  "variants": [
    {"id": "base", "skuBase": "pact.base", "missions": [
      {"targetCoins": 100, "energy": 10}, {"targetCoins": 300, "energy": 20}, {"targetCoins": 600, "energy": 40}]},
    {"id": "big", "skuBase": "pact.big", "missions": [{"targetCoins": 1000, "energy": 100}]}]})";

class SegmentFake final : public Shop::ISegmentationService {
public:
    Shop::EMonetizationSegment currentSegment() const override { return segment; }
    Shop::EMonetizationSegment segment = Shop::EMonetizationSegment::NonPayer;
};

// Adds what the pact needs to the base world: its balance and switches, a segment, and a
// controller for energy rewards. Level 5 clears the minimum of 3.
struct PactWorld : PromotionsWorld {
    PactWorld() {
        Core::RepeatedReports::Reset();
        remote->texts[Orchardy::Scripts::Promotions::EnergyPactBalance::REMOTE_KEY] = kPactBalance;
        remote->switches[EnergyPactService::ENABLED_KEY] = true;
        remote->numbers[EnergyPactService::MIN_LEVEL_KEY] = 3;
        player->level.SetValue(5);
        purchases->prices["pact.base"] = "USD 4.99";
        // Pact rewards have the type EnergyCurrency; this controller books them in the ledger,
        // where the tests read the energy paid.
        rig.factory->Register("EnergyCurrency", [this](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
            auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
            c->Construct(s, std::move(p));
            return std::shared_ptr<Rewards::IRewardController>(c);
        });
    }
    // Lets go of the pact while the queue and the server clock it was built on are still up; the
    // base destructor takes them down next.
    ~PactWorld() { pact.reset(); }

    // A new process of the pact over its record on disk.
    EnergyPactService& StartPact() {
        // The record has to be taken from the old object before the reset. On the first start
        // there is none, and Restore loads the defaults. References returned by an earlier call
        // dangle after this one.
        if (pact) pactDisk = nlohmann::json(*pact->GetSave());
        pact.reset();
        // The old pact's handler would otherwise still be listed first and could answer
        // DeliverLate in place of the new one.
        purchases->handlers.clear();
        EnergyPactService::Dependencies d;
        d.orchestrator = queue;
        d.windows = windows;
        d.playerProgress = player;
        d.purchases = purchases;
        d.currency = wallet;
        d.segmentation = segments;
        d.remoteConfig = remote;
        d.rewards = rig.service;
        d.save = save;
        d.loop = &loop;
        d.broker = &rig.broker;
        pact = std::make_shared<EnergyPactService>(std::move(d));
        Restore<EnergyPactService, EnergyPactSaveData>(*pact, pactDisk);
        return *pact;
    }
    static Calendar::CalendarEventData PactRun(Core::DateTime start, std::chrono::hours length) {
        auto run = Run(start, length, EnergyPactService::CONFIG_ID);
        // Run fills in the diamond pack's feature name, so it is replaced here.
        run.featureName = EnergyPactService::FEATURE_NAME;
        return run;
    }
    // A negative amount is a spend: -200 takes 200 from the wallet.
    void Coins(int32_t amount) {
        if (amount >= 0)
            wallet->coins.Add(amount, "test");
        else
            wallet->coins.TrySpend(-amount, "test");
    }
    // Resolve needs the request that TryPurchase opens, so the order is fixed; the step then lets
    // the waiting purchase finish.
    void Buy() {
        auto bought = pact->TryPurchase("main_window", "auto");
        purchases->Resolve(true);
        Step(1);
        ASSERT_TRUE(bought.IsCompleted() && bought.Result());
    }
    std::shared_ptr<SegmentFake> segments = std::make_shared<SegmentFake>();
    std::shared_ptr<EnergyPactService> pact;
    std::optional<nlohmann::json> pactDisk;
};

TEST(EnergyPactService, CoinsCountBeforeThePurchaseAndTheEndPaysTheUnclaimedMissionsAsOneReward) {
    PactWorld w;
    auto& pact = w.StartPact();
    const auto run = PactWorld::PactRun(w.Now(), 24h);
    pact.TryActivate(&run);
    w.Step(1);
    ASSERT_TRUE(pact.isEnergyPactActiveRx().Value());
    ASSERT_TRUE(w.windows->IsOpen<EnergyPactWindowData>()) << "a begun run opens its window by itself";
    EXPECT_EQ(pact.currentConfig()->sku, "pact.base");

    // Earnings alone add up: 250 + 60 = 310, past the targets 100 and 300 but short of 600, hence
    // two completed missions.
    w.Coins(250);
    w.Coins(-200);
    w.Coins(60);
    EXPECT_EQ(pact.totalCoinsCollected(), 310) << "spending never lowers the count";
    EXPECT_EQ(pact.CompletedCount(), 2);
    EXPECT_TRUE(pact.isRedDotActiveRx().Value());
    pact.ClaimMission(0);
    EXPECT_FALSE(pact.IsMissionClaimed(0)) << "locked until bought";

    w.Buy();
    EXPECT_EQ(w.purchases->requests.back(), "pact.base EnergyPact main_window auto");
    pact.ClaimMission(0);
    pact.ClaimMission(2);
    EXPECT_TRUE(pact.IsMissionClaimed(0));
    EXPECT_FALSE(pact.IsMissionClaimed(2)) << "not reached yet";

    w.windows->Close<EnergyPactWindowData>();
    w.Step(1);
    EXPECT_TRUE(pact.isEnergyPactActiveRx().Value()) << "time is left and mission 1 is unclaimed";

    // Ten minutes past the end in 60-second frames: 1450 of them, where the default of 0.25 s
    // would take 348000.
    w.Step(24 * 3600 + 600, 60);
    EXPECT_FALSE(pact.isEnergyPactActiveRx().Value());
    ASSERT_TRUE(w.windows->IsOpen<EnergyPactChallengeOverWindowData>()) << "a bought run with open claims says it is over";
    w.windows->Close<EnergyPactChallengeOverWindowData>();
    w.Step(1);
    EXPECT_TRUE(pact.saveData().isCompleted);
    // The end itself marks mission 1 as claimed. The payment below is its 20 alone, since mission
    // 0 was claimed by hand before and mission 2 was not reached.
    EXPECT_EQ(pact.saveData().claimedMissions, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(w.granted, (Strings{"EnergyCurrency1"}));
    EXPECT_EQ(w.ledger.applied["EnergyCurrency1"], 20);
}

TEST(EnergyPactService, AnUnboughtRunEndsQuietlyAndALateDeliveryPaysItsCompletedMissions) {
    PactWorld w;
    auto& pact = w.StartPact();
    const auto run = PactWorld::PactRun(w.Now(), 2h);
    pact.TryActivate(&run);
    w.Step(1);
    w.windows->Close<EnergyPactWindowData>();
    w.Coins(350);
    w.Step(2 * 3600 + 600, 60);
    // The main window was shut before the finish, so the unbought run ends without a word. The
    // next test leaves it open past the finish and does get the challenge-over window.
    EXPECT_FALSE(w.windows->IsOpen<EnergyPactChallengeOverWindowData>());
    EXPECT_TRUE(pact.saveData().isCompleted);
    EXPECT_TRUE(w.granted.empty());

    EXPECT_TRUE(w.purchases->DeliverLate("pact.base"));
    w.Step(1);
    EXPECT_TRUE(pact.isPurchased());
    EXPECT_EQ(w.granted, (Strings{"EnergyCurrency1 enqueued"}));
    // 350 coins had completed missions 0 and 1, so the delivery pays 10 + 20 although the run is
    // already closed.
    EXPECT_EQ(w.ledger.applied["EnergyCurrency1"], 30);
}

TEST(EnergyPactService, ADeliveryWhileTheChallengeOverWindowIsOpenStillPaysTheRun) {
    PactWorld w;
    auto& pact = w.StartPact();
    const auto run = PactWorld::PactRun(w.Now(), 1h);
    pact.TryActivate(&run);
    w.Step(1);
    w.Coins(120);
    // The finish passes with the main window open: its close concludes the run.
    w.Step(3600 + 600, 60);
    EXPECT_TRUE(pact.isEnergyPactActiveRx().Value());
    w.Coins(200);
    w.windows->Close<EnergyPactWindowData>();
    w.Step(1);
    ASSERT_TRUE(w.windows->IsOpen<EnergyPactChallengeOverWindowData>());
    // Counting these 500 would make 820 and complete the third mission, and the payment would be
    // 70 instead of 30.
    w.Coins(500);
    EXPECT_EQ(pact.totalCoinsCollected(), 320) << "coins count while the window holds the run, not after it concluded";
    EXPECT_TRUE(w.purchases->DeliverLate("pact.base"));
    w.windows->Close<EnergyPactChallengeOverWindowData>();
    w.Step(1);
    EXPECT_EQ(w.ledger.applied["EnergyCurrency1"], 30);
    EXPECT_TRUE(pact.saveData().isCompleted);
}

TEST(EnergyPactService, TheVariantFollowsTheSegmentARestartKeepsTheRunAndADeliveryWithoutARunIsHandled) {
    PactWorld w;
    auto& first = w.StartPact();
    // No run has been activated yet. The delivery still counts as handled, leaving one log line
    // and an unbought record.
    EXPECT_TRUE(w.purchases->DeliverLate("pact.big"));
    EXPECT_EQ(testsupport::LogLinesWith("[EnergyPact] a pact was delivered, but the player has none: nothing to unlock"), 1);
    EXPECT_FALSE(first.saveData().isPurchased);

    // Set before TryActivate so that the run begins with the "big" variant. Its single target of
    // 1000 is above the 400 coins earned, which leaves nothing to claim after the restart.
    w.segments->segment = Shop::EMonetizationSegment::HighValuePayer;
    const auto run = PactWorld::PactRun(w.Now(), 24h);
    first.TryActivate(&run);
    w.Step(1);
    w.windows->Close<EnergyPactWindowData>();
    w.Coins(400);
    EXPECT_EQ(first.currentConfig()->sku, "pact.big");

    // From here on `first` refers to a destroyed object. The same run is handed in again and must
    // resume: a fresh start would show 0 coins.
    auto& second = w.StartPact();
    second.TryActivate(&run);
    w.Step(1);
    EXPECT_TRUE(second.isEnergyPactActiveRx().Value());
    EXPECT_EQ(second.totalCoinsCollected(), 400);
    EXPECT_EQ(second.currentConfig()->sku, "pact.big");
    EXPECT_FALSE(w.windows->IsOpen<EnergyPactWindowData>()) << "nothing to claim: a resumed run stays shut";
}

TEST(EnergyPactService, ACalendarRunArrivingDuringTheEndFlowBeginsAfterItAndTheRecordSurvivesARestart) {
    PactWorld w;
    auto& pact = w.StartPact();
    const auto first = PactWorld::PactRun(w.Now(), 1h);
    pact.TryActivate(&first);
    w.Step(1);
    w.Buy();
    w.windows->Close<EnergyPactWindowData>();
    w.Step(3600 + 600, 60);
    // No coins were collected, so there is nothing to pay, but the bought run still announces its
    // end.
    ASSERT_TRUE(w.windows->IsOpen<EnergyPactChallengeOverWindowData>());

    const auto second = PactWorld::PactRun(w.Now(), 24h);
    pact.TryActivate(&second);
    w.Step(1);
    EXPECT_FALSE(pact.isEnergyPactActiveRx().Value()) << "held until the end flow finished";
    w.windows->Close<EnergyPactChallengeOverWindowData>();
    w.Step(1);
    EXPECT_TRUE(pact.isEnergyPactActiveRx().Value());
    EXPECT_FALSE(pact.saveData().isCompleted);
    EXPECT_FALSE(pact.isPurchased()) << "a new run starts unbought";
    w.windows->Close<EnergyPactWindowData>();
    w.Coins(700);

    auto& again = w.StartPact();
    // No run is activated after this restart, so the values come from the restored record. 700
    // coins pass all three targets, yet the claims stay false because the pact was not bought.
    EXPECT_EQ(again.saveData().totalCoinsCollected, 700);
    ASSERT_TRUE(again.saveData().variant);
    EXPECT_EQ(again.saveData().variant->skuBase, "pact.base");
    EXPECT_EQ(again.saveData().claimedMissions, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(again.saveData().finishDate, second.endDate);
}

} // namespace
} // namespace promotest
