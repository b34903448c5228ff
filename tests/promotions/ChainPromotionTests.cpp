/*
 * Tests the chain promotion from its balance text up to the running service. A chain is a ring of
 * cards, free or sold by SKU, whose points fill a ring of missions. ChainWorld runs the real
 * service over fakes for config, purchases, windows, stickers and the player, and can restart it
 * from its saved record. The usual path is to start the service, let the two-day intro chain run
 * out, hand in a calendar run with TryActivate, then take cards or deliver purchases late. Results
 * are read from the reward ledger, the window journal and the service's save data, which one world
 * keeps across restarts.
 */
#include "promotions/PromotionsWorld.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "collections/service/IStickerCollectionService.h"
#include "promotions/chain/ChainPromotionBalance.h"
#include "promotions/chain/ChainPromotionService.h"
#include "support/LogLines.h"
#include "core/reporting/RepeatedReports.h"

#include <gtest/gtest.h>

namespace promotest {
namespace {

using namespace std::chrono_literals;
using Orchardy::Scripts::Promotions::ChainPromotionBalance;
using Orchardy::Scripts::Promotions::ChainPromotionBalanceData;
using Orchardy::Scripts::Promotions::ChainPromotionData;
using Orchardy::Scripts::Promotions::ChainPromotionMissionBalanceData;
using Orchardy::Scripts::Promotions::ChainPromotionSaveData;
using Orchardy::Scripts::Promotions::ChainPromotionService;
using Orchardy::Scripts::Promotions::ChainPromotionWindowData;

// The intro: one free card of 40 points and one paid card; missions of 100.
// "chain_a": a free card of 150 points, a paid card holding a pot, a free card
// of 0 points; missions of 100, 30 and 80.
const char* kChainBalance = R"({
  "introDurationDays": 2, "introUnlockAfterDay": 1,
  "chains": [
    {"configId": "chain_promotion_config_intro",
     "missions": [{"targetPoints": 100, "reward": {"id": "IntroPrize", "type": "Instant", "amount": 1}}],
     "cards": [{"progressPoints": 40, "rewards": [{"id": "Coins", "type": "Instant", "amount": 50}]},
               {"progressPoints": 60, "skuBase": "chain.intro", "rewards": [{"id": "Gems", "type": "Instant", "amount": 30}]}]},
    {"configId": "chain_a",
     "missions": [{"targetPoints": 100, "reward": {"id": "M1", "type": "Instant", "amount": 1}},
                  {"targetPoints": 30, "reward": {"id": "M2", "type": "Instant", "amount": 1}},
                  {"targetPoints": 80, "reward": {"id": "M3", "type": "Instant", "amount": 1}}],
     "cards": [{"progressPoints": 150, "rewards": [{"id": "Coins", "type": "Instant", "amount": 100}]},
               {"progressPoints": 40, "skuBase": "chain.pot", "rewards": [{"id": "Cauldron", "type": "Pot", "amount": 1},
                                                                       {"id": "Gems", "type": "Instant", "amount": 20}]},
               {"progressPoints": 0, "rewards": [{"id": "Energy", "type": "Instant", "amount": 10}]}]},
    {"configId": "chain_b",
     "missions": [{"targetPoints": 50, "reward": {"id": "B1", "type": "Instant", "amount": 1}}],
     "cards": [{"progressPoints": 10, "skuBase": "chain.b.pot", "rewards": [{"id": "Cauldron", "type": "Pot", "amount": 1}]}]}]})";

// Reports a loaded and active sticker collection by default, so chains may begin at once. A test
// switches active off to make a calendar run wait.
class StickersFake final : public Orchardy::Scripts::Collections::IStickerCollectionService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isStickerCollectionActive() const override { return active; }
    void OpenStickerPack(const std::string&) override {}
    std::optional<Rewards::PendingRewardData> TryGetStickerPackForOrder(Orchardy::Scripts::Data::EStaticOrderDifficulty) override {
        return std::nullopt;
    }
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    rx::ReactiveProperty<bool> active{true};
};

// Holds the service under test together with its record on disk. References returned by StartChain
// and StartWithIntro are to the current service and dangle after the next StartChain; tests that
// restart go through chain or take the new reference.
struct ChainWorld : PromotionsWorld {
    ChainWorld() {
        // The memory of problems already reported outlives a single world, so it is cleared for
        // each new one.
        Core::RepeatedReports::Reset();
        remote->texts[ChainPromotionBalance::REMOTE_KEY] = kChainBalance;
        remote->switches[ChainPromotionService::ENABLED_KEY] = true;
        purchases->prices["chain.pot"] = "USD 1.99";
        using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;
        rig.broker.Receive<Activated>()
            .Subscribe([this](const Activated& m) {
                // Joins name, config id and the time left cut to whole seconds, so that a test can
                // compare an activation as one string.
                activations.push_back(m.name().value_or("") + " " + m.configId().value_or("") + " " +
                                      std::to_string(static_cast<int64_t>(m.timeLeft())));
            })
            .AddTo(subscriptions);
        // Both reward types get a controller that books into the ledger. Pot cards need the first,
        // and the energy that replaces a second pot needs the other.
        for (const char* type : {"Pot", "EnergyCurrency"})
            rig.factory->Register(type, [this](di::Resolver&, Rewards::IRewardService& s, std::shared_ptr<Rewards::RewardPromise> p) {
                auto c = std::make_shared<rewardtest::LedgerController>(ledger, true);
                c->Construct(s, std::move(p));
                return std::shared_ptr<Rewards::IRewardController>(c);
            });
    }
    // Ends the service first, while the fakes, broker and loop it was given are all still alive.
    ~ChainWorld() { chain.reset(); }

    // A new process of the promotion over its record on disk.
    ChainPromotionService& StartChain() {
        // The running service's record is taken before the service is destroyed. On the first
        // start there is none, so chainDisk stays empty or holds what the test put there.
        if (chain) chainDisk = nlohmann::json(*chain->GetSave());
        chain.reset();
        // Drops the purchase handlers left by the old service; a late delivery then reaches the
        // new one alone.
        purchases->handlers.clear();
        ChainPromotionService::Dependencies d;
        d.orchestrator = queue;
        d.windows = windows;
        d.stickers = stickers;
        d.playerProgress = player;
        d.remoteConfig = remote;
        d.rewards = rig.service;
        d.purchases = purchases;
        d.loop = &loop;
        d.broker = &rig.broker;
        chain = std::make_shared<ChainPromotionService>(std::move(d));
        // The record goes in before Initialize, because the intro may start or resume from it
        // during start-up.
        Restore<ChainPromotionService, ChainPromotionSaveData>(*chain, chainDisk);
        chain->Initialize();
        Step(1);
        return *chain;
    }
    // A player past the intro's day, with the intro chain running.
    ChainPromotionService& StartWithIntro() {
        // Day 2 is past the balance's unlock day 1, so the intro starts during StartChain. Its
        // window is then closed, as an open window would hold the chain on screen after its end.
        player->days.dayRx.SetValue(2);
        StartChain();
        windows->Close<ChainPromotionWindowData>();
        Step(1);
        return *chain;
    }
    static Calendar::CalendarEventData ChainRun(Core::DateTime start, std::chrono::hours length, std::string configId = "chain_a") {
        auto run = Run(start, length, std::move(configId));
        run.featureName = ChainPromotionService::FEATURE_NAME;
        // The start's ticks make the id, so a copy of a run with a later end date still counts as
        // the same event.
        run.eventId = "ChainPromotion_" + std::to_string(start.ticks);
        return run;
    }
    // Takes the current card as the window does after its purchase, then pays
    // every mission its points complete.
    void TakeCard() {
        // The grant itself adds the card's points and moves to the next card. The loop below is
        // needed because one card can complete several missions, and each call completes at most
        // one.
        auto promise = chain->GrantCurrentCard(false);
        std::optional<ChainPromotionMissionBalanceData> completed;
        int id = 0;
        while (chain->chainPromotionData().TryCompleteMission(completed, id)) chain->GrantMission(*completed, false);
        Step(1);
    }
    // A calendar run handed in, and the window it opens closed again.
    void Offer(const Calendar::CalendarEventData& run) {
        chain->TryActivate(&run);
        // The step lets the queued window open, so that there is one to close.
        Step(1);
        windows->Close<ChainPromotionWindowData>();
        Step(1);
    }
    // Needs a current chain: the optional is dereferenced without a check.
    const std::string& configId() { return chain->chainPromotionData().chain->configId; }
    // The total booked for a reward id, or 0 for one that was never paid.
    int Applied(const std::string& id) { return ledger.applied.contains(id) ? ledger.applied.at(id) : 0; }

    std::shared_ptr<StickersFake> stickers = std::make_shared<StickersFake>();
    Strings activations;
    std::shared_ptr<ChainPromotionService> chain;
    std::optional<nlohmann::json> chainDisk;
};

// --- balance ---

std::optional<ChainPromotionBalanceData> Parse(const std::string& text) {
    // Malformed JSON and values of a wrong type both end as an empty optional, which IsValid takes
    // as it is. The table below can therefore treat unreadable and invalid balances alike.
    try {
        return nlohmann::json::parse(text).get<ChainPromotionBalanceData>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// A valid chain sits beside the broken part in nearly all of these cases, so a rejection shows
// that one bad chain or one bad intro setting is enough to refuse everything.
TEST(ChainPromotionBalance, AnyBadChainRejectsTheWholeBalance) {
    const std::string good = R"({"configId": "good", "missions": [{"targetPoints": 10, "reward": {"id": "M"}}],
                                 "cards": [{"progressPoints": 5, "rewards": [{"id": "R"}]}]})";
    // Builds a balance around the good chain. The head goes before the chains and brings its own
    // trailing comma; the other chain, if given, follows the good one.
    auto with = [&](const std::string& head, const std::string& other) {
        return "{" + head + R"("chains": [)" + good + (other.empty() ? "" : ", " + other) + "]}";
    };
    struct Case {
        const char* name;
        std::string text;
        bool valid;
    };
    // The limits are strict for missions and loose for cards: a mission needs more than 0 points,
    // a card may have 0 but not -1. Blank rewards are tolerated as long as one usable reward
    // remains on the card.
    const std::vector<Case> cases = {
        {"one good chain", with("", ""), true},
        {"a card of 0 points", with("", R"({"configId": "z", "missions": [{"targetPoints": 1, "reward": {"id": "M"}}],
                                          "cards": [{"progressPoints": 0, "rewards": [{"id": " "}, {"id": "R"}]}]})"), true},
        {"intro of 0 days", with(R"("introDurationDays": 0, )", ""), false},
        {"unlock day -1", with(R"("introUnlockAfterDay": -1, )", ""), false},
        {"no chains", R"({"chains": []})", false},
        {"a mission of 0 points", with("", R"({"configId": "z", "missions": [{"targetPoints": 0, "reward": {"id": "M"}}],
                                             "cards": [{"rewards": [{"id": "R"}]}]})"), false},
        {"a mission without reward", with("", R"({"configId": "z", "missions": [{"targetPoints": 3, "reward": null}],
                                                "cards": [{"rewards": [{"id": "R"}]}]})"), false},
        {"a card of blank rewards", with("", R"({"configId": "z", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}],
                                               "cards": [{"rewards": [{"id": ""}, null]}]})"), false},
        {"a null card", with("", R"({"configId": "z", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}], "cards": [null]})"), false},
        {"a blank config id", with("", R"({"configId": "  ", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}],
                                         "cards": [{"rewards": [{"id": "R"}]}]})"), false},
        {"no cards", with("", R"({"configId": "z", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}]})"), false},
        {"negative points", with("", R"({"configId": "z", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}],
                                       "cards": [{"progressPoints": -1, "rewards": [{"id": "R"}]}]})"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ChainPromotionBalance::IsValid(Parse(c.text)), c.valid) << c.name;
}

TEST(ChainPromotionBalance, BlankRewardsAreLeftOutOfACard) {
    auto data = Parse(R"({"chains": [{"configId": "z", "missions": [{"targetPoints": 3, "reward": {"id": "M"}}],
        "cards": [{"rewards": [{"id": " ", "type": "Instant"}, null, {"id": "Gems", "type": "Instant", "amount": 7}]}]}]})");
    ASSERT_TRUE(data);
    const auto rewards = data->chains[0]->cards[0]->GetRewards();
    // Of three entries the one with a blank id and the null are dropped, leaving the gems.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], Rewards::RewardData("Gems", 7, "Instant"));
    // The card has no SKU, which makes it free, and it must not claim to sell a blank SKU either.
    EXPECT_TRUE(data->chains[0]->cards[0]->isFree());
    EXPECT_FALSE(data->chains[0]->cards[0]->Sells(""));
}

TEST(ChainPromotionBalance, BrokenValueIsReportedOnceWithoutAProblemText) {
    Core::RepeatedReports::Reset();
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->texts[ChainPromotionBalance::REMOTE_KEY] = R"({"introDurationDays": 0, "chains": []})";
    ChainPromotionBalance balance(remote, {}, {});
    EXPECT_FALSE(balance.data());
    // The second read must not log again; the count below covers both.
    EXPECT_FALSE(balance.data());
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'chain_promotion_balance' is missing or broken: no chain can start"), 1);
    // Without a usable balance no SKU belongs to a chain, so both questions are answered with
    // false instead of failing.
    EXPECT_FALSE(balance.OwnsSku("chain.pot"));
    EXPECT_FALSE(balance.GrantLateDelivery("chain.pot"));
}

TEST(ChainPromotionData, CardsAndMissionsWrap) {
    ChainPromotionData data;
    data.chain.emplace();
    // Cards and missions are lists of optionals: emplace_back adds an empty one and emplace fills
    // it. The points equal the index, so they show which card CardAt returned.
    for (int i = 0; i < 5; ++i) data.chain->cards.emplace_back().emplace().progressPoints = i;
    for (int target : {100, 50}) data.chain->missions.emplace_back().emplace().targetPoints = target;
    data.currentCardId = 3;
    std::vector<int> shown;
    // With five cards and card 3 current, the offset wraps around: offset 2 gives (3 + 2) % 5 = 0,
    // and offset 5 comes back to card 3.
    for (int offset = 0; offset <= 5; ++offset) shown.push_back(data.CardAt(offset)->progressPoints);
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 0, 1, 2, 3}));
    // Two steps from card 3 go to 4 and then round to 0.
    data.AdvanceCard();
    data.AdvanceCard();
    EXPECT_EQ(data.currentCardId, 0);

    std::optional<ChainPromotionMissionBalanceData> completed;
    int id = -1;
    // One point short of the target of 100: nothing may change, neither the points nor the output.
    data.currentMissionPoints = 99;
    EXPECT_FALSE(data.TryCompleteMission(completed, id));
    EXPECT_FALSE(completed);
    EXPECT_EQ(data.currentMissionPoints, 99);
    // 120 - 100 leaves 20 for the next mission, and the id handed out is that of the completed
    // mission, not of the new current one.
    data.currentMissionPoints = 120;
    EXPECT_TRUE(data.TryCompleteMission(completed, id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(data.currentMissionPoints, 20);
    EXPECT_EQ(data.currentMissionId, 1);
    // Set afresh, not added to the 20 left over: exactly 50 meets the target of 50.
    data.currentMissionPoints = 50;
    EXPECT_TRUE(data.TryCompleteMission(completed, id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(data.currentMissionId, 0) << "after the last mission the first is current again";
}

// --- service ---

TEST(ChainPromotion, IntroStartsOnceTheStoryDayHasPassed) {
    ChainWorld w;
    auto& chain = w.StartChain();
    EXPECT_FALSE(chain.isChainPromotionActive().Value()) << "day 1 is not past the unlock day 1";
    w.player->CompleteChore(1);
    EXPECT_FALSE(chain.saveData().isIntroStarted);
    w.player->CompleteChore(2);
    w.Step(1);
    EXPECT_TRUE(chain.isChainPromotionActive().Value());
    EXPECT_TRUE(chain.saveData().isIntroChain);
    EXPECT_EQ(w.configId(), ChainPromotionBalance::INTRO_CONFIG_ID);
    // The intro began when the second chore was completed and the step after it took one second,
    // so its start is one second before now. Its length is the balance's 2 days.
    EXPECT_EQ(chain.saveData().chainPromotionFinishDate, w.Now() - 1s + 48h);
    EXPECT_TRUE(chain.isRedDotActive().Value()) << "the first card is free";
    EXPECT_EQ(w.windows->journal, Strings{"chain feature_presentation"});
    // 2 days are 2 * 24 * 3600 = 172800 seconds.
    EXPECT_EQ(w.activations, Strings{"ChainPromotion chain_promotion_config_intro 172800"});
    w.player->CompleteChore(3);
    EXPECT_EQ(w.windows->journal.size(), 1u) << "the intro starts once";
}

TEST(ChainPromotion, IntroStartsAtLoadOnADayAlreadyPast) {
    ChainWorld w;
    // The text to replace is 24 characters long. The position found in one copy of the balance
    // holds for the other, as both have the same content.
    w.remote->texts[ChainPromotionBalance::REMOTE_KEY] =
        std::string(kChainBalance).replace(std::string(kChainBalance).find("\"introUnlockAfterDay\": 1"), 24, "\"introUnlockAfterDay\": 0");
    // With the unlock day at 0, the player's first day is already past it, so no chore is needed.
    auto& chain = w.StartChain();
    EXPECT_TRUE(chain.isChainPromotionActive().Value());
    EXPECT_TRUE(chain.saveData().isIntroStarted);
}

// The free card's 150 points meet targets of 100, 30 and 80: 150 - 100 = 50 completes the first,
// 50 - 30 = 20 the second, and 20 is short of 80. Mission 2 stays current with the rest.
TEST(ChainPromotion, ACardOf150PointsCompletesTwoMissionsAndCarries20) {
    ChainWorld w;
    auto& chain = w.StartWithIntro();
    // 49 hours outlast the intro's 48, so the calendar run finds no chain in its way.
    w.Away(49h);
    w.Step(1);
    EXPECT_FALSE(chain.isChainPromotionActive().Value()) << "the intro ended";
    const auto run = w.ChainRun(w.Now() - 1h, 72h);
    chain.TryActivate(&run);
    ASSERT_EQ(w.configId(), "chain_a");
    w.TakeCard();
    EXPECT_EQ(w.Applied("Coins"), 100);
    EXPECT_EQ(w.Applied("M1"), 1);
    EXPECT_EQ(w.Applied("M2"), 1);
    EXPECT_EQ(w.Applied("M3"), 0);
    EXPECT_EQ(chain.chainPromotionData().currentMissionPoints, 20);
    EXPECT_EQ(chain.chainPromotionData().currentMissionId, 2);
    EXPECT_EQ(chain.chainPromotionData().currentCardId, 1);
}

// A calendar run needs an intro that has started, a start date that has been reached and a known
// chain other than the intro's. A refusal is final for that call: the run with a start 2 hours
// ahead does not begin by itself later.
TEST(ChainPromotion, CalendarRunsBeginOnlyAfterTheIntroAndFromTheirStart) {
    struct Case {
        const char* name;
        bool introStarted;
        std::chrono::hours startFromNow;
        std::string configId;
        bool begins;
    };
    const std::vector<Case> cases = {
        {"a started run after the intro", true, -1h, "chain_a", true},
        {"before the intro started", false, -1h, "chain_a", false},
        {"before its start date", true, 2h, "chain_a", false},
        {"the intro's own id", true, -1h, ChainPromotionBalance::INTRO_CONFIG_ID, false},
        {"an unknown chain", true, -1h, "chain_zzz", false},
    };
    for (const Case& c : cases) {
        ChainWorld w;
        if (c.introStarted) {
            w.StartWithIntro();
            w.Away(49h);
            w.Step(1);
        } else {
            // Without a completed chore the player stays on day 1 and the intro never starts in
            // this world.
            w.StartChain();
        }
        const auto run = w.ChainRun(w.Now() + c.startFromNow, 72h, c.configId);
        w.chain->TryActivate(&run);
        w.Step(1);
        EXPECT_EQ(w.chain->isChainPromotionActive().Value(), c.begins) << c.name;
        // Not kept: once its start passes, nothing begins without a new call.
        w.Away(3h);
        w.Step(1);
        EXPECT_EQ(w.chain->isChainPromotionActive().Value(), c.begins) << c.name << " (later)";
    }
}

TEST(ChainPromotion, ARunOfferedWhileStickersAreInactiveBeginsWhenTheyActivate) {
    ChainWorld w;
    auto& chain = w.StartWithIntro();
    w.Away(49h);
    w.Step(1);
    w.stickers->active.SetValue(false);
    const auto run = w.ChainRun(w.Now() - 1h, 72h);
    // The sticker collection is the one condition not met, so the run is kept waiting instead of
    // being refused.
    chain.TryActivate(&run);
    EXPECT_FALSE(chain.isChainPromotionActive().Value());
    // The chain begins within this change itself; no step or second TryActivate is needed.
    w.stickers->active.SetValue(true);
    EXPECT_TRUE(chain.isChainPromotionActive().Value());
    EXPECT_EQ(w.configId(), "chain_a");

    // A second call in between drops the wait.
    ChainWorld other;
    auto& second = other.StartWithIntro();
    other.Away(49h);
    other.Step(1);
    other.stickers->active.SetValue(false);
    const auto waiting = other.ChainRun(other.Now() - 1h, 72h);
    second.TryActivate(&waiting);
    // Even a call without a run replaces what was waiting, so activating the stickers afterwards
    // starts nothing.
    second.TryActivate(nullptr);
    other.stickers->active.SetValue(true);
    EXPECT_FALSE(second.isChainPromotionActive().Value());
}

TEST(ChainPromotion, ARunOfferedDuringTheIntroBeginsWhenTheIntroEndsAndItsWindowCloses) {
    ChainWorld w;
    auto& chain = w.StartWithIntro();
    // Starts after the intro's 48 hours, so at the time of the call the run is neither due nor
    // free to begin.
    const auto run = w.ChainRun(w.Now() + 72h, 72h);
    chain.TryActivate(&run);
    EXPECT_TRUE(chain.saveData().isIntroChain) << "the intro keeps running";
    chain.ShowWindowEnqueue("badge_click");
    w.Step(1);
    ASSERT_TRUE(w.windows->IsOpen<ChainPromotionWindowData>());
    // 73 hours later the intro is over and the run has been going for an hour. The open window
    // still holds back the change from one chain to the other.
    w.Away(73h);
    w.Step(1);
    EXPECT_TRUE(chain.isChainPromotionActive().Value()) << "the badge stays while the window is open";
    w.windows->Close<ChainPromotionWindowData>();
    w.Step(1);
    EXPECT_TRUE(chain.isChainPromotionActive().Value());
    EXPECT_FALSE(chain.saveData().isIntroChain);
    EXPECT_EQ(w.configId(), "chain_a");
    // A calendar chain ends with its run, unlike the intro, whose end is counted from its start.
    EXPECT_EQ(chain.saveData().chainPromotionFinishDate, run.endDate);
}

TEST(ChainPromotion, AResumeMovesACalendarFinishOncePerLaunch) {
    ChainWorld w;
    w.StartWithIntro();
    w.Away(49h);
    w.Step(1);
    const auto run = w.ChainRun(w.Now() - 1h, 72h);
    w.Offer(run);
    // The same event with its end moved by 24 hours: start and id stay equal, so it belongs to the
    // running chain.
    auto later = run;
    later.endDate = run.endDate + 24h;
    w.chain->TryActivate(&later);
    EXPECT_EQ(w.chain->saveData().chainPromotionFinishDate, run.endDate) << "a shown chain keeps its finish";

    // A new launch has not shown the chain yet, so the next TryActivate may take over the later
    // end date.
    w.StartChain();
    w.chain->TryActivate(&later);
    w.Step(1);
    EXPECT_EQ(w.chain->saveData().chainPromotionFinishDate, later.endDate);
    EXPECT_EQ(w.windows->journal.back(), "chain app_loaded");
}

// The switch stops a chain from being shown but leaves its record alone. That is why the same run
// can carry on once the switch is back on.
TEST(ChainPromotion, SwitchedOffARunningChainIsNeitherResumedNorEnded) {
    ChainWorld w;
    w.StartWithIntro();
    w.Away(49h);
    w.Step(1);
    const auto run = w.ChainRun(w.Now() - 1h, 72h);
    w.chain->TryActivate(&run);
    w.remote->switches[ChainPromotionService::ENABLED_KEY] = false;
    w.StartChain();
    w.chain->TryActivate(&run);
    EXPECT_FALSE(w.chain->isChainPromotionActive().Value());
    // The chain is still in the record although it is not active.
    EXPECT_EQ(w.configId(), "chain_a");
    w.remote->switches[ChainPromotionService::ENABLED_KEY] = true;
    w.chain->TryActivate(&run);
    EXPECT_TRUE(w.chain->isChainPromotionActive().Value());
}

TEST(ChainPromotion, APotCardTurnsEveryLaterPotIntoEnergy) {
    ChainWorld w;
    auto& chain = w.StartWithIntro();
    w.Away(49h);
    w.Step(1);
    w.Offer(w.ChainRun(w.Now() - 1h, 72h));
    w.TakeCard();
    // The first call took the free card, which made this one current. TakeCard grants it directly,
    // with no purchase.
    w.TakeCard();  // the pot card
    EXPECT_EQ(w.Applied("Cauldron"), 1);
    EXPECT_TRUE(chain.saveData().isCauldronPurchased);
    // The balance card lists a pot; once a pot was paid, the running chain's own card shows 125
    // energy in its place.
    const auto& pot = *chain.chainPromotionData().chain->cards[1];
    EXPECT_EQ(pot.GetRewards()[0], Rewards::RewardData("EnergyCurrency1", 125, "EnergyCurrency"));

    // The next chain's pot is shown and paid as energy, and stays so after a restart.
    w.Away(72h);
    w.Step(1);
    const auto next = w.ChainRun(w.Now() - 1h, 72h, "chain_b");
    w.Offer(next);
    ASSERT_EQ(w.configId(), "chain_b");
    // The restart shows that the replacement follows from the saved flag and not from cards
    // changed in memory.
    w.StartChain();
    w.chain->TryActivate(&next);
    EXPECT_EQ(w.chain->chainPromotionData().currentCard()->GetRewards()[0].id(), "EnergyCurrency1");
    w.TakeCard();
    // Still the one pot from chain_a, while the energy below comes from chain_b's card.
    EXPECT_EQ(w.Applied("Cauldron"), 1);
    EXPECT_EQ(w.Applied("EnergyCurrency1"), 125);
}

TEST(ChainPromotion, LateDeliveriesOfTheCurrentAndOtherCards) {
    ChainWorld w;
    auto& chain = w.StartWithIntro();
    w.Away(49h);
    w.Step(1);
    const auto run = w.ChainRun(w.Now() - 1h, 72h);
    chain.TryActivate(&run);
    // Leaves the paid card 1 current, with 20 points towards the third mission's target of 80.
    w.TakeCard();
    ASSERT_EQ(chain.chainPromotionData().currentCard()->skuBase, "chain.pot");

    // Another card's SKU pays only its bundle: the chain does not move.
    EXPECT_TRUE(w.purchases->DeliverLate("chain.intro"));
    w.Step(1);
    // The 30 gems of the intro's paid card; card and points stay where they were.
    EXPECT_EQ(w.Applied("Gems"), 30);
    EXPECT_EQ(chain.chainPromotionData().currentCardId, 1);
    EXPECT_EQ(chain.chainPromotionData().currentMissionPoints, 20);

    // The current card's SKU takes it: points, completed missions, red dot.
    chain.CheckRedDot();
    EXPECT_FALSE(chain.isRedDotActive().Value());
    EXPECT_TRUE(w.purchases->DeliverLate("chain.pot"));
    w.Step(1);
    EXPECT_EQ(w.Applied("Cauldron"), 1);
    // 30 gems from before plus the 20 in this card's bundle.
    EXPECT_EQ(w.Applied("Gems"), 50);
    EXPECT_EQ(chain.chainPromotionData().currentCardId, 2);
    // 20 + 40 = 60, still short of 80, so no third mission is paid.
    EXPECT_EQ(chain.chainPromotionData().currentMissionPoints, 60);
    EXPECT_TRUE(chain.isRedDotActive().Value()) << "the next card is free";
    // False means that no handler claimed the SKU.
    EXPECT_FALSE(w.purchases->DeliverLate("nobody.sells.this"));
}

// A card paid for in a session killed before its commit, delivered late
// before its chain had started (the start was lost with the kill): the
// chain, once it runs, passes over that card instead of selling it again,
// across a restart, and counts its points.
TEST(ChainPromotion, ACardDeliveredBeforeItsChainStartedIsPassedOverNotSoldAgain) {
    ChainWorld w;
    auto& before = w.StartChain();
    ASSERT_FALSE(before.isChainPromotionActive().Value());
    EXPECT_TRUE(w.purchases->DeliverLate("chain.intro"));
    w.Step(1);
    EXPECT_EQ(w.Applied("Gems"), 30);
    // The bundle is paid at once, and the SKU is remembered because there is no running chain
    // whose card could be passed over yet.
    EXPECT_EQ(before.saveData().deliveredSkus, Strings{"chain.intro"});

    // This destroys the service behind the first reference, which must not be used from here on.
    auto& chain = w.StartChain();
    EXPECT_EQ(chain.saveData().deliveredSkus, Strings{"chain.intro"}) << "kept in the record";
    w.player->CompleteChore(1);
    w.player->CompleteChore(2);
    w.Step(1);
    ASSERT_TRUE(chain.isChainPromotionActive().Value());
    ASSERT_EQ(chain.chainPromotionData().currentCardId, 0) << "the free card first";
    w.windows->Close<ChainPromotionWindowData>();
    // The free card gives 40 points. The paid card after it was delivered already, so it is
    // skipped and adds its 60: together 100, exactly the mission's target, with 0 left.
    w.TakeCard();
    EXPECT_EQ(chain.chainPromotionData().currentCardId, 0) << "past the paid card, round to the free one";
    EXPECT_EQ(w.Applied("Gems"), 30) << "the paid card is not paid again";
    EXPECT_EQ(w.Applied("IntroPrize"), 1) << "its points completed the mission";
    EXPECT_EQ(chain.chainPromotionData().currentMissionPoints, 0);
    // The SKU is used up by that one skip, so the paid card can be sold again on the next round.
    EXPECT_TRUE(chain.saveData().deliveredSkus.empty());
}

TEST(ChainPromotion, ARestartKeepsTheChainAndResumesItsWindow) {
    ChainWorld w;
    w.StartWithIntro();
    w.TakeCard();
    // The intro comes back during start-up, without a TryActivate call.
    w.StartChain();
    EXPECT_TRUE(w.chain->isChainPromotionActive().Value()) << "the intro resumes at load";
    EXPECT_EQ(w.windows->journal.back(), "chain app_loaded");
    EXPECT_EQ(w.chain->chainPromotionData().currentCardId, 1);
    // The intro's free card gave 40 of the 100 points its mission needs, so nothing was completed
    // before the restart.
    EXPECT_EQ(w.chain->chainPromotionData().currentMissionPoints, 40);
    EXPECT_FALSE(w.chain->isRedDotActive().Value()) << "the paid card is current";
}

TEST(ChainPromotion, PointsCountWithTheGrantEvenWhenTheTakeIsCutShort) {
    ChainWorld w;
    w.StartWithIntro();
    // The window asks for the card and is torn down before it presents it.
    auto promise = w.chain->GrantCurrentCard(false);
    // No mission is checked and no step is run here: the points and the move to the next card must
    // already be in the record when GrantCurrentCard returns.
    ASSERT_TRUE(promise);
    w.StartChain();
    EXPECT_EQ(w.chain->chainPromotionData().currentMissionPoints, 40);
    EXPECT_EQ(w.chain->chainPromotionData().currentCardId, 1);
}

TEST(ChainPromotion, AnOlderRecordBecomesAChain) {
    ChainWorld w;
    // A record with the older fields: offers instead of cards, and no chain or config id.
    // StartChain restores it as it stands, since no service has run in this world yet.
    w.chainDisk = nlohmann::json::parse(R"({
      "chainPromotionFinishDate": "2026-12-28T10:00:00Z", "isChainPromotionInited": true,
      "missions": [{"targetPoints": 100, "reward": {"id": "Gems", "count": 5, "type": 4}},
                   {"targetPoints": 200, "reward": {"id": "Coins", "count": 50, "type": 3}}],
      "offers": [{"sku": "", "freeRewards": [{"id": "Coins", "count": 10, "type": 3}], "progressPoints": 30},
                 {"sku": "chain.pot", "progressPoints": 40},
                 {"sku": "", "freeRewards": [{"id": "Gems", "count": 1, "type": 4}], "progressPoints": 10}],
      "currentMissionId": 1, "currentMissionPoints": 15, "currentOfferId": 1})");
    w.StartChain();
    w.chain->TryActivate(nullptr);
    const auto& data = w.chain->chainPromotionData();
    ASSERT_TRUE(data.hasChain());
    EXPECT_EQ(data.chain->configId, "");
    // The older record names no config, so the chain is kept without one.
    EXPECT_EQ(data.missionCount(), 2);
    EXPECT_EQ(data.cardCount(), 3);
    // Counts as started, or the player would be given the intro on top of this chain.
    EXPECT_TRUE(w.chain->saveData().isIntroStarted);
    EXPECT_EQ(data.currentMissionPoints, 15);
    // The paid card took its rewards from the balance card of its SKU when the chain ran.
    EXPECT_EQ(data.currentCard()->GetRewards().size(), 2u);
    const nlohmann::json saved = *w.chain->GetSave();
    // The older fields are written as null once their content has moved into the chain, so the
    // next load does not convert them again.
    EXPECT_TRUE(saved["missions"].is_null());
    EXPECT_TRUE(saved["offers"].is_null());
    EXPECT_EQ(saved["chain"]["cards"].size(), 3u);
}

} // namespace
} // namespace promotest
