/*
 * Runs the login rewards service through simulated dates and checks activation, claiming, the
 * moves of the day row and milestone count, the queued window and the direct calls used by the
 * story. LoginRewardsTest keeps the fakes and the event queue alive while Start and Stop create
 * and end services, handing the save from one to the next. A date passes by moving the clock first
 * and reporting a login second. The queue is a GameEventsOrchestrator on the stepped loop, so the
 * windows it opens appear once frames have run.
 */
#include "core/time/TimerTestFixture.h"

#include "core/login/ILoginService.h"
#include "core/save/ISaveService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "quests/login_rewards/LoginRewardsService.h"
#include "quests/login_rewards/LoginRewardsWindowData.h"
#include "quests/tables/LoginRewardsRepository.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "story/tutorial/ITutorialService.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Story = Orchardy::Scripts::Story;
using namespace Orchardy::Scripts::Quests;

struct Login final : Core::ILoginService {
    // The value present when a service starts is 1 unless a test changes it; the restart test sets
    // 0 for a start on the same date.
    rx::ReactiveProperty<int> days{1};
    rx::ReactiveProperty<Core::TimeSpan> since{Core::TimeSpan::zero()};
    rx::ReactiveProperty<Core::DateTime> at{};
    const rx::IReadOnlyReactiveProperty<int>& daysSinceLastLoginRx() const override { return days; }
    const rx::IReadOnlyReactiveProperty<Core::TimeSpan>& timeSinceLastLoginRx() const override { return since; }
    const rx::IReadOnlyReactiveProperty<Core::DateTime>& loginTimeRx() const override { return at; }
    // The login service reports every login, also a repeated value.
    void Report(int daysAway) { days.SetValueAndForceNotify(daysAway); }
};

// Offers the level through two channels. `level` holds a value that can be read at once, while
// `late` emits only when a test calls OnNext. The gate test raises the first to 7 and sees no
// activation until the second reports 7 as well.
struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{8};
    rx::Subject<int> late;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return late.AsObservable(); }
};

// Answers two keys from its fields and returns the caller's default for the others. With the
// switch on, a minimum of 7 and the fake player's level of 8, a plain Start passes the gate.
struct Config final : Core::IRemoteConfigService {
    bool enabled = true;
    int64_t minLevel = 7;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "login_rewards_enabled" ? enabled : d; }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        return key == "login_rewards_min_level" ? minLevel : d;
    }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

// Registers rewards without granting them. Its streams emit nothing and no reward counts as a
// container, so promises keep the state they were created with unless other code changes it.
struct RewardsFake final : Rewards::IRewardService {
    std::vector<Rewards::RewardData> registered;
    rx::Subject<std::shared_ptr<Rewards::IRewardPromise>> none;
    rx::Subject<Rewards::PromiseList> noneList;
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return none.AsObservable(); }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return none.AsObservable(); }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return noneList.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string>) override {
        // Stored before the id is built, so the first promise gets "uid1" and the ids follow the
        // order of registration.
        registered.push_back(reward);
        return std::make_shared<Rewards::RewardPromise>(reward, "uid" + std::to_string(registered.size()));
    }
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}
};

struct SaveFake final : Core::ISaveService {
    int saves = 0;
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason reason) override {
        // Counts only saves made for a granted reward, so a save for another reason does not
        // disturb the claim test's expected 1.
        if (reason == Core::ESaveLoadReason::GrantReward) ++saves;
    }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
};

// Opens instantly and stays open until closed.
struct Windows final : Core::IWindowService {
    std::vector<std::string> opens, closes;
    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // An open shows up in `states` and in `opens`, where the source tells a queued opening
    // ("auto") from a direct one ("tutorial"). `opened` does not emit.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        opens.push_back(source);
        states.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string source) override {
        closes.push_back(source);
        // The state goes first, then the close event, then the waiters, so code that runs on
        // either signal already finds the window gone from `states`.
        states.Remove(type);
        closed.OnNext(type);
        for (auto& waiter : waiters) waiter.TrySetResult();
        waiters.clear();
        return true;
    }
    // Pending until the next CloseFor, which completes the waiters whatever type they asked for.
    // The cancellation token is not looked at.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waiters.emplace_back();
        return waiters.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<task::CompletionSource<void>> waiters;
};

// Keeps the ids passed to ActivateTutorial, repeats included, so a second activation would show
// up. Each tutorial id shares the one state, None.
struct Tutorials final : Story::ITutorialService {
    std::vector<std::string> activated;
    rx::ReactiveProperty<Story::ETutorialState> state{Story::ETutorialState::None};
    task::Task<void> CreateTutorialWindowAsync(std::shared_ptr<const Story::StepControllers::Data::TutorialInteractionStepData>) override {
        return task::CompletedTask();
    }
    task::Task<void> TutorialPlaysAsync() override { return task::CompletedTask(); }
    void ActivateTutorial(const std::string& id) override { activated.push_back(id); }
    void StartTutorial(const std::string&) override {}
    const rx::IReadOnlyReactiveProperty<Story::ETutorialState>& GetTutorialState(const std::string&) override { return state; }
};

// Seven days of one coin each (day 3 pays two rewards), milestones 7, 14 and 28.
constexpr const char* kTable = R"([
    {"milestone":"7","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"5",
     "day":"1","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"10"},
    {"milestone":"14","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"10",
     "day":"2","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"20"},
    {"milestone":"28","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"30",
     "day":"3","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"30"},
    {"day":"3","dayReward":"EnergyCurrency1","dayRewardType":"EnergyCurrency","dayRewardAmount":"15"},
    {"day":"4","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"40"},
    {"day":"5","dayReward":"CoinCurrency1","dayRewardType":"CoinCurrency","dayRewardAmount":"50"},
    {"day":"6"},
    {"day":"7","dayReward":"GemCurrency1","dayRewardType":"GemCurrency","dayRewardAmount":"7"}
])";

// Eight rows make seven days, because day 3 takes two. The milestones sit on the first three rows
// only as a layout and do not belong to those days; day 6 has no reward at all.
struct Tables final : testsupport::StaticDataStub {
    std::unique_ptr<LoginRewardsRepository> repository = testsupport::LoadTable<LoginRewardsRepository>(kTable);
    const LoginRewardsRepository& loginRewards() const override { return *repository; }
};

// Members are destroyed in reverse order after the destructor body. `time` is declared first
// because the queue is built with a pointer to its loop and must not outlive it.
class LoginRewardsTest : public ::testing::Test {
protected:
    // Starting at noon UTC means a step of 24 hours crosses exactly one midnight, and the few
    // frames run in between stay on the same date.
    timetest::SteppedTime time{timetest::Utc(2025, 6, 1, 12)};
    std::shared_ptr<Login> login = std::make_shared<Login>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<RewardsFake> rewards = std::make_shared<RewardsFake>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Tutorials> tutorials = std::make_shared<Tutorials>();
    std::shared_ptr<Tables> tables = std::make_shared<Tables>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
    // Empty until the first Stop. It decides whether Start loads a record or the defaults.
    std::optional<LoginRewardsSaveData> stored;

    // The queue is running before a test starts a service, so an event queued during Initialize
    // can be handled in the frame that Start runs.
    LoginRewardsTest() {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
    }
    ~LoginRewardsTest() override { queue->Dispose(); }

    // One start of the app with the record of the previous one.
    std::unique_ptr<LoginRewardsService> Start() {
        // The initialiser is positional, so its order has to follow the declaration of
        // Dependencies. The pointers are copied, which lets the same fakes, with all they
        // recorded, serve the next Start.
        LoginRewardsService::Dependencies d{login, tables, progress, queue, windows, save, rewards, tutorials, config};
        auto service = std::make_unique<LoginRewardsService>(std::move(d));
        // The record is loaded before Initialize, so activation is decided with the earlier state
        // known: a quest that was active stays active even with the switch now off.
        if (stored) service->LoadSave(*stored, 1);
        else service->LoadDefaults();
        service->Initialize();
        // One frame gives the queue its turn, so a window queued at start is already open when
        // Start returns.
        time.Frames(1);
        return service;
    }
    // Reads the save before the service is destroyed and leaves the caller's pointer null; the
    // test goes on with what the next Start returns. A field missing from the JSON form would be
    // lost here.
    void Stop(std::unique_ptr<LoginRewardsService>& service) {
        // The record goes through its JSON form, as on disk.
        stored = nlohmann::json(*service->GetSave()).get<LoginRewardsSaveData>();
        service.reset();
    }
    // A UTC midnight passes while playing: the login service reports a date away.
    void NextDate(int dates = 1) { NextDateReported(dates, dates); }
    // Takes the dates that really pass and the number reported separately, so a test can make them
    // disagree. The clock moves before the report, so the service already sees the new date when
    // it arrives, and the frame afterwards lets the queue open the window.
    void NextDateReported(int dates, int reported) {
        time.Suspend(std::chrono::hours(24 * dates));
        login->Report(reported);
        time.Frames(1);
    }
    // Closes through the window fake, as a player would, not through the service. The frame lets
    // the queue notice that its window has gone.
    void CloseWindow() {
        windows->CloseFor(Core::WindowKey<LoginRewardsWindowData>(), "test");
        time.Frames(1);
    }
};

TEST_F(LoginRewardsTest, FirstActivationStartsTheTutorialOnDayOneWithoutAWindow) {
    auto service = Start();
    EXPECT_TRUE(service->isActiveRx().Value());
    // The index counts from 0, so 0 is day 1 of the row.
    EXPECT_EQ(service->concurrentDays(), 0);
    EXPECT_EQ(service->milestoneDays(), 0);
    EXPECT_FALSE(service->hasClaimed());
    EXPECT_EQ(tutorials->activated, std::vector<std::string>{"tutorial_login_rewards"});
    EXPECT_TRUE(windows->opens.empty()) << "the tutorial chapter opens the window";
    EXPECT_EQ(service->config().days.size(), 7u);
}

TEST_F(LoginRewardsTest, SwitchAndLevelGateDecideActivation) {
    config->enabled = false;
    auto off = Start();
    EXPECT_FALSE(off->isActiveRx().Value());
    // Saves an inactive record, so the next service has to pass the gate itself.
    Stop(off);
    config->enabled = true;
    progress->level.SetValue(5);
    auto low = Start();
    EXPECT_FALSE(low->isActiveRx().Value());
    progress->level.SetValue(7);
    EXPECT_FALSE(low->isActiveRx().Value()) << "waits for the presented level-up";
    // One below the minimum of 7 is refused and 7 itself is accepted, so the limit is inclusive.
    progress->late.OnNext(6);
    EXPECT_FALSE(low->isActiveRx().Value());
    progress->late.OnNext(7);
    EXPECT_TRUE(low->isActiveRx().Value());
    Stop(low);
    // The record saved above is active, so this start shows the saved state outweighing the
    // switch.
    config->enabled = false;
    auto kept = Start();
    EXPECT_TRUE(kept->isActiveRx().Value()) << "once active, the switch is not read again";
}

TEST_F(LoginRewardsTest, RemoteConfigurationLoadingLaterStillActivates) {
    // The fake already answers both keys with passing values, so the loading state alone holds
    // activation back.
    config->state.SetValue(Core::ELoadingState::Loading);
    auto service = Start();
    EXPECT_FALSE(service->isActiveRx().Value());
    config->state.SetValue(Core::ELoadingState::Loaded);
    EXPECT_TRUE(service->isActiveRx().Value());
}

TEST_F(LoginRewardsTest, ClaimRegistersTheDayAndSavesAtOnce) {
    auto service = Start();
    const auto first = service->ClaimToday();
    ASSERT_EQ(first.dayPromises.size(), 1u);
    EXPECT_EQ(first.dayPromises[0]->data(), Rewards::RewardData("CoinCurrency1", 10, "CoinCurrency"));
    EXPECT_EQ(first.dayPromises[0]->stateRx().Value(), Rewards::EPromiseState::Registered) << "the window grants";
    EXPECT_FALSE(first.milestonePromise);
    EXPECT_TRUE(service->hasClaimed());
    // The milestone count rises with the claim itself, whereas the day index waits for the next
    // date.
    EXPECT_EQ(service->milestoneDays(), 1);
    EXPECT_EQ(save->saves, 1);
}

// Rows of dates: each entry is how many dates away the next report is and
// whether the day before was claimed; the row and the counter that follow.
TEST_F(LoginRewardsTest, TheRowMovesOnOnlyAfterAClaimedDayOneDateAway) {
    // `datesAway` moves the clock and `reported` is what the login service says about it. The two
    // differ only in the last step, where the clock has moved by one date and the report says 0.
    struct Step {
        int datesAway;
        int reported;
        bool claimBefore;
        int expectedIndex;
        int expectedMilestoneDays;
    };
    const Step steps[] = {
        {1, 1, true, 1, 1},  // claimed day 1, next date: day 2
        {1, 1, true, 2, 2},  // day 3
        {1, 1, false, 0, 2}, // day 3 unclaimed: back to day 1, the count stays
        {1, 1, true, 1, 3},
        {2, 2, true, 0, 4},  // two dates away: day 1 even after a claim
        {1, 1, true, 1, 5},
        {1, 0, true, 2, 6},  // a new date reported as none away counts as one
    };
    // One service runs through all the steps, so each expectation builds on the one before. The
    // count grows by one per claim and survives a broken row: 1, 2, 2, 3, 4, 5, 6.
    auto service = Start();
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "away " << step.datesAway << " reported " << step.reported << " claimed "
                                          << step.claimBefore << " index " << step.expectedIndex);
        // The claim is for the day the previous step ended on, before the clock moves.
        if (step.claimBefore) service->ClaimToday();
        NextDateReported(step.datesAway, step.reported);
        EXPECT_EQ(service->concurrentDays(), step.expectedIndex);
        EXPECT_EQ(service->milestoneDays(), step.expectedMilestoneDays);
        // A new date clears the claim, whether the row moved on or fell back to day 1.
        EXPECT_FALSE(service->hasClaimed());
        // Closes the window this date opened, so the next step does not start with one present.
        CloseWindow();
    }
}

TEST_F(LoginRewardsTest, AfterDaySevenTheRowStartsAgainAndMilestonesPayOnTheirCount) {
    auto service = Start();
    std::vector<int> milestonesPaid;
    // One claim per date keeps the loop counter equal to the milestone count up to 28. Day 6 pays
    // nothing, yet its claim has to count, or the first milestone would not fall on claim 7.
    for (int claim = 1; claim <= 29; ++claim) {
        const auto result = service->ClaimToday();
        if (result.milestonePromise) {
            milestonesPaid.push_back(claim);
            EXPECT_EQ(result.milestonePromise->data().id(), "LoginRewardsMilestone_" + std::to_string(claim));
        }
        if (claim == 7) {
            NextDate();
            EXPECT_EQ(service->concurrentDays(), 0) << "day 8 is day 1 of a new row";
            CloseWindow();
            continue;
        }
        // The count still stands at 28 right after the claim and drops to 0 only with the next
        // date. Claim 29 then raises it to 1, which is the value checked after the loop.
        if (claim == 28) {
            NextDate();
            EXPECT_EQ(service->milestoneDays(), 0) << "the date after the final milestone resets the count";
            CloseWindow();
            continue;
        }
        NextDate();
        CloseWindow();
    }
    EXPECT_EQ(milestonesPaid, (std::vector<int>{7, 14, 28}));
    EXPECT_EQ(service->milestoneDays(), 1);
}

TEST_F(LoginRewardsTest, ASecondReportOnTheSameDateChangesNothingButQueuesTheWindowAgain) {
    auto service = Start();
    NextDate();
    EXPECT_EQ(windows->opens, std::vector<std::string>{"auto"});
    const int index = service->concurrentDays();
    login->Report(0);
    time.Frames(1);
    EXPECT_EQ(service->concurrentDays(), index);
    EXPECT_EQ(windows->opens.size(), 1u) << "the window is present: it is refreshed, not queued";
    int refreshes = 0;
    // Subscribed after the first repeated report, so just the one below is counted. No frame is
    // run before the check, which shows that the refresh happens during the report itself.
    auto sub = service->forceRefreshRx().Subscribe([&](const rx::Unit&) { ++refreshes; });
    login->Report(0);
    EXPECT_EQ(refreshes, 1);
    CloseWindow();
    // With the window closed and the day unclaimed, the same report now queues a second opening
    // instead of a refresh.
    login->Report(0);
    time.Frames(1);
    EXPECT_EQ(windows->opens, (std::vector<std::string>{"auto", "auto"}));
    CloseWindow();
    service->ClaimToday();
    login->Report(0);
    time.Frames(1);
    EXPECT_EQ(windows->opens.size(), 2u) << "a claimed day queues nothing";
}

TEST_F(LoginRewardsTest, TheQueuedWindowHoldsTheQueueUntilItCloses) {
    auto service = Start();
    NextDate();
    // Two different states: the service's own flag drops once its event has opened the window,
    // while the queue keeps that event as unfinished until the window closes.
    EXPECT_FALSE(service->isInQueue()) << "cleared when the event opened the window";
    EXPECT_TRUE(queue->isAnyEventInQueue());
    CloseWindow();
    // Extra frames for the queue to finish the event after the close and drop it.
    time.Frames(2);
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(LoginRewardsTest, ARestartKeepsTheRowAndAnUnclaimedDayQueuesTheWindow) {
    auto service = Start();
    service->ClaimToday();
    NextDate();
    // The window fake outlives the service, so a window left open here would still be present for
    // the restarted one.
    CloseWindow();
    Stop(service);
    // Set while no service exists, so only the restarted one sees it: a login on the same date,
    // which must not move the row.
    login->days.SetValue(0);
    auto again = Start();
    EXPECT_EQ(again->concurrentDays(), 1);
    EXPECT_EQ(again->milestoneDays(), 1);
    // The first entry comes from the new date and the second from the restart.
    EXPECT_EQ(windows->opens, (std::vector<std::string>{"auto", "auto"})) << "today is still unclaimed";
    EXPECT_EQ(tutorials->activated.size(), 1u);
}

TEST_F(LoginRewardsTest, DirectEntryPointsAndTheInlineClaim) {
    auto service = Start();
    EXPECT_TRUE(service->CloseWindowDirect().IsCompleted()) << "no window: done at once";
    // Without an open window nobody presents the claim: nothing is claimed and the story goes on.
    EXPECT_TRUE(service->TriggerClaimInline().IsCompleted());
    EXPECT_FALSE(service->hasClaimed());

    auto opened = service->ShowWindowDirect("tutorial");
    EXPECT_EQ(windows->opens, std::vector<std::string>{"tutorial"});
    // A second call with the window already open completes at once and adds no entry to `opens`.
    EXPECT_TRUE(service->ShowWindowDirect("tutorial").IsCompleted());
    EXPECT_EQ(windows->opens.size(), 1u);

    std::vector<ClaimRequest> requests;
    auto sub = service->claimRequestedRx().Subscribe([&](const ClaimRequest& r) { requests.push_back(r); });
    // With a window open, the claim is made and published at once, but the returned task stays
    // pending so the story waits for the window to present the rewards.
    auto claim = service->TriggerClaimInline();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].dayPromises.size(), 1u);
    EXPECT_TRUE(service->hasClaimed());
    EXPECT_FALSE(claim.IsCompleted()) << "the window completes it";
    // `requests` holds a copy of the published request, and completing that copy finishes the
    // caller's task, so the two share one completion.
    requests[0].completion.TrySetResult();
    EXPECT_TRUE(claim.IsCompleted());
    EXPECT_TRUE(service->TriggerClaimInline().IsCompleted());
    EXPECT_EQ(requests.size(), 1u) << "a claimed day claims nothing";

    auto closed = service->CloseWindowDirect();
    EXPECT_TRUE(closed.IsCompleted());
    // The only entry, because this test does not use the CloseWindow helper; the service passes
    // "tutorial" as the source of the close.
    EXPECT_EQ(windows->closes, std::vector<std::string>{"tutorial"});
}

} // namespace
