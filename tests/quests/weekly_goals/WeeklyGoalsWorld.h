/*
 * Provides the world the weekly goals tests run in: a real service over a stepped clock, a
 * generated goal table and recorders in place of the surrounding game services. World wires these
 * together through the service's dependencies, and its constructor listens on the broker for star
 * and task messages. Start makes a service, loads a record if one is given and initializes it;
 * Restart repeats this with the service's own record. Tests then compare the service's state with
 * what the recorders collected.
 */
#pragma once
#include "core/time/TimerTestFixture.h"

#include "analytics/messages/special_event/WeeklyGoalsStarLostAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsStarReceivedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskCompletedAnalyticMessage.h"
#include "progress/IPlayerProgressService.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "quests/weekly_goals/WeeklyGoalsService.h"
#include "quests/weekly_goals/WeeklyGoalsTaskToast.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "support/BoolRemoteConfig.h"
#include "support/CountingSaves.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "ui/toasts/IToastService.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace weeklygoals {

using namespace Orchardy::Scripts;
using Quests::EWeeklyGoalsTaskType;
using Quests::WeeklyGoalsService;
using timetest::Utc;
namespace Msg = Analytics::AnalyticMessages::SpecialEvent;

// Each day: LoginDays 1 (5 tokens), MakeMerges 2 (10), CollectCoins 100 (20),
// CompleteOrders 1 (30, 25 coins), SpendEnergy 10 (40). Milestones 30 (one
// reward), 60 (two rewards: a container), 100 (final). `variants` weeks,
// `days` days each.
inline std::string Table(int variants = 3, int days = 7) {
    std::string rows = "[";
    // A row gets a comma in front unless `rows` still holds just the opening bracket, hence the
    // comparison with 1.
    auto add = [&rows](const std::string& row) { rows += (rows.size() > 1 ? "," : "") + row; };
    for (int w = 1; w <= variants; ++w) {
        for (int d = 1; d <= days; ++d) {
            // fmt turns {{ and }} into literal braces, and the two {} take the week and the day.
            // Numbers are written as text, like the other values. The order of these five rows is
            // the task index the tests use.
            add(fmt::format(R"({{"week":"{}","day":"{}","type":"LoginDays","goal":"1","points":"5"}})", w, d));
            add(fmt::format(R"({{"week":"{}","day":"{}","type":"MakeMerges","goal":"2","points":"10"}})", w, d));
            add(fmt::format(R"({{"week":"{}","day":"{}","type":"CollectCoins","goal":"100","points":"20"}})", w, d));
            add(fmt::format(R"({{"week":"{}","day":"{}","type":"CompleteOrders","goal":"1","points":"30","reward":"CoinCurrency1","rewardType":"CoinCurrency","rewardAmount":"25"}})", w, d));
            add(fmt::format(R"({{"week":"{}","day":"{}","type":"SpendEnergy","goal":"10","points":"40"}})", w, d));
        }
        add(fmt::format(R"({{"week":"{}","milestone":"30","milestoneReward":"CoinCurrency1","milestoneRewardType":"CoinCurrency","milestoneRewardAmount":"50"}})", w));
        // This row and the next share the threshold 60 and become one milestone with two rewards.
        add(fmt::format(R"({{"week":"{}","milestone":"60","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"5"}})", w));
        add(fmt::format(R"({{"week":"{}","milestone":"60","milestoneReward":"CoinCurrency1","milestoneRewardType":"CoinCurrency","milestoneRewardAmount":"60"}})", w));
        add(fmt::format(R"({{"week":"{}","milestone":"100","milestoneReward":"GemCurrency1","milestoneRewardType":"GemCurrency","milestoneRewardAmount":"10"}})", w));
    }
    // Added without fmt::format, so its braces are single. The stars reward belongs to no
    // particular week, and its row carries week -1.
    add(R"({"week":"-1","starsReward":"GemCurrency1","starsRewardType":"GemCurrency","starsRewardAmount":"25"})");
    return rows + "]";
}

// World's constructor fills `table` before a service can be made; weeklyGoals() dereferences it
// and must not be called earlier.
struct WeeklyGoalsData final : testsupport::StaticDataStub {
    std::unique_ptr<Quests::WeeklyGoalsRepository> table;
    const Quests::WeeklyGoalsRepository& weeklyGoals() const override { return *table; }
};

// Gives back a real promise for each registered reward and grants nothing, so a test reads what a
// claim promised from the returned batch. Nothing counts as a container here, and the streams stay
// silent because no member emits on them.
struct RecordingRewards final : Rewards::IRewardService {
    std::vector<Rewards::RewardData> registered;
    rx::Subject<std::shared_ptr<Rewards::IRewardPromise>> never;
    rx::Subject<Rewards::PromiseList> neverList;
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return never.AsObservable(); }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return never.AsObservable(); }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return neverList.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string>) override {
        registered.push_back(reward);
        return Rewards::RewardPromise::Create(reward);
    }
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { co_return; }
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}
};

struct RecordingToasts final : Core::IToastService {
    std::vector<std::shared_ptr<Quests::WeeklyGoalsTaskToast>> shown;
    rx::Subject<std::shared_ptr<Core::IToast>> never;
    rx::Observable<std::shared_ptr<Core::IToast>> onShowToast() const override { return never.AsObservable(); }
    rx::Observable<std::shared_ptr<Core::IToast>> onRemoveToast() const override { return never.AsObservable(); }
    void Show(std::shared_ptr<Core::IToast> toast) override {
        // The cast yields null for a toast of another type. It is still pushed, so the size of
        // `shown` counts each Show call.
        shown.push_back(std::dynamic_pointer_cast<Quests::WeeklyGoalsTaskToast>(toast));
    }
    void Remove(std::shared_ptr<Core::IToast>) override {}
};

struct LevelProgress final : Progress::IPlayerProgressService {
    // 8 passes the level gate, so by default the feature can activate. Setting `level` emits
    // nothing on `lateLevel`; a test that needs the late update has to send it itself.
    rx::ReactiveProperty<int> level{8};
    rx::Subject<int> lateLevel;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
};

// The service over a stepped clock, its table, and recorders of what it told the game.
struct World {
    // The subscriptions are made before any service exists, so messages from the first activation
    // are recorded too.
    explicit World(Core::DateTime start, std::string table = Table()) : time(start) {
        data->table = testsupport::LoadTable<Quests::WeeklyGoalsRepository>(table);
        broker.Receive<Msg::WeeklyGoalsStarLostAnalyticMessage>()
            .Subscribe([this](const auto& m) { starsLost.push_back(m.starsTotal()); })
            .AddTo(subs);
        broker.Receive<Msg::WeeklyGoalsStarReceivedAnalyticMessage>()
            .Subscribe([this](const auto& m) { starsReceived.push_back(m.starsTotal()); })
            .AddTo(subs);
        broker.Receive<Msg::WeeklyGoalsTaskCompletedAnalyticMessage>()
            .Subscribe([this](const auto&) { ++tasksCompleted; })
            .AddTo(subs);
    }
    ~World() {
        // A destructor's body runs before the members go, so the service is disposed while the
        // clock, broker and recorders are alive. Some tests have disposed it already, so Dispose
        // has to bear a second call.
        if (service) service->Dispose();
    }

    std::shared_ptr<WeeklyGoalsService> Make() {
        WeeklyGoalsService::Dependencies d;
        d.staticData = data;
        d.saveService = saves;
        d.toasts = toasts;
        d.playerProgress = progress;
        d.rewards = rewards;
        d.remoteConfig = remote;
        // The broker and the loop are passed as raw pointers into this World, which must outlive
        // the service. Tests keep copies of the shared pointer, but in variables declared after
        // the World and so destroyed before it.
        d.broker = &broker;
        d.loop = &time.loop;
        service = std::make_shared<WeeklyGoalsService>(std::move(d));
        return service;
    }
    std::shared_ptr<WeeklyGoalsService> Start(const std::optional<Quests::WeeklyGoalsState>& saved = std::nullopt) {
        Make();
        // The record has to be in place before Initialize, which continues its week or replaces it
        // according to the clock.
        if (saved) service->LoadSave(*saved, 1);
        service->Initialize();
        return service;
    }
    // A restart of the app from the record the service would write.
    void Restart() {
        // Taken before Dispose. It is empty if the feature was never activated, and Start then
        // begins without a record.
        auto saved = service->GetSave();
        service->Dispose();
        // A test's own copy of the pointer still refers to the disposed service after this, so it
        // has to be read again from `service`.
        service.reset();
        Start(saved);
    }
    // Past `hours` on the game clock, then a second of frames for the timers.
    void Hours(int hours) {
        // A single jump, however many midnights it spans, so the running service meets them all at
        // once. For a closed app the tests call time.Suspend alone.
        time.Suspend(std::chrono::hours(hours));
        time.Seconds(1.5);
    }
    // Valid only once a record is active or loaded; before that service->state() is null.
    const Quests::WeeklyGoalsState& state() const { return static_cast<const Quests::WeeklyGoalsState&>(*service->state()); }
    Quests::EWeeklyGoalsDayState Day(int d) const { return state().day(d).state(); }
    Quests::EWeeklyGoalsTaskState Task(int d, int t) const { return state().day(d).task(t).state(); }

    // Members are destroyed in reverse order: `subs` first, so no handler writes to a recorder
    // that is gone, then the service, and only later the broker and the clock it points to.
    timetest::SteppedTime time;
    std::shared_ptr<WeeklyGoalsData> data = std::make_shared<WeeklyGoalsData>();
    std::shared_ptr<testsupport::CountingSaves> saves = std::make_shared<testsupport::CountingSaves>();
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    std::shared_ptr<LevelProgress> progress = std::make_shared<LevelProgress>();
    std::shared_ptr<RecordingRewards> rewards = std::make_shared<RecordingRewards>();
    std::shared_ptr<testsupport::BoolRemoteConfig> remote = std::make_shared<testsupport::BoolRemoteConfig>();
    rx::MessageBroker broker;
    std::shared_ptr<WeeklyGoalsService> service;
    std::vector<int> starsLost, starsReceived;
    int tasksCompleted = 0;
    rx::CompositeDisposable subs;
};

} // namespace weeklygoals
