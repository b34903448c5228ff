/*
 * Fakes and mocks of the services that the game states talk to. Most fakes append a formatted line
 * to a Journal they hold by reference, which the test has to keep alive longer than the fakes.
 * Slow operations are coroutines that wait a few frames of the loop, so a start entry and an end
 * entry show whether a caller waited in between. Calls that would come from outside, such as a
 * restored connection, are kept as public callbacks for the test to invoke. The exact text of the
 * entries is part of the contract, since tests compare whole strings.
 */
#pragma once
#include "core/boot/BootWatchdog.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"
#include "core/scenes/ISceneService.h"
#include "game/states/IBootLoopGate.h"
#include "core/states/IHardResetService.h"
#include "game/states/ILoadingWindow.h"
#include "core/states/IPromisedRewardGrant.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/Waits.h"
#include "rewards/service/IRewardService.h"
#include "story/service/IStoryService.h"
#include "ui/loading/LoadingData.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace statefakes {

using namespace Orchardy::Scripts;
using Core::ELoadingState;

// Every fake writes what it was asked into one journal, so tests read the
// order of actions across services.
using Journal = std::vector<std::string>;

// Loads after `framesToLoad` frames of the loop once constructed.
class SlowLoading : public Core::ILoading, public Core::IRetryableLoading {
public:
    // A negative framesToLoad gives a loading that stays in Loading until the test sets the state
    // itself. Zero and one both finish at the first Update, because the counter is raised before
    // it is compared; with 3 the state turns to Loaded at the third.
    SlowLoading(platform::FrameLoop& loop, int framesToLoad, Journal* journal = nullptr, std::string name = "slow")
        : _journal(journal), _name(std::move(name)) {
        if (framesToLoad < 0) {
            state.SetValue(ELoadingState::Loading);
            return;
        }
        state.SetValue(ELoadingState::Loading);
        // The tick stays registered after loading and sets Loaded again at each later Update, so a
        // state that a test writes by hand lasts only until the next frame. The lambda captures
        // this, so the object has to stay at its address.
        _tick = loop.Add(platform::FramePhase::Update, [this, framesToLoad] {
            if (++_frames >= framesToLoad) state.SetValue(ELoadingState::Loaded);
        });
    }
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    // Only records the request and leaves the state as it was; a test that wants the retry to
    // succeed sets the state. The journal is optional here, while retries is filled in either
    // case.
    void RetryLoad(bool releaseStalledAttempt) override {
        retries.push_back(releaseStalledAttempt);
        if (_journal) _journal->push_back(fmt::format("{}.RetryLoad({})", _name, releaseStalledAttempt));
    }

    rx::ReactiveProperty<ELoadingState> state{ELoadingState::None};
    std::vector<bool> retries;

private:
    Journal* _journal;
    std::string _name;
    int _frames = 0;
    platform::FrameLoop::Handle _tick;
};

// Load does not touch currentScene, which keeps its default value throughout.
class FakeSceneService : public Core::Scenes::ISceneService {
public:
    explicit FakeSceneService(Journal& journal) : _journal(journal) {}
    const rx::IReadOnlyReactiveProperty<Core::Scenes::SceneContext>& currentScene() const override { return _current; }
    // Journals the request, waits loadFrames frames and then journals the end, for example
    // "Load(TowerScene,true,false)" and later "Loaded(TowerScene)". The name is copied into a
    // string of the coroutine because it is needed again after the wait.
    task::Task<void> Load(Core::Scenes::SceneName sceneName, bool isWaitSceneInit, bool additive) override {
        const std::string name(Core::Scenes::SceneNames::ToName(sceneName));
        _journal.push_back(fmt::format("Load({},{},{})", name, isWaitSceneInit, additive));
        co_await task::DelayFrame(loadFrames);
        _journal.push_back(fmt::format("Loaded({})", name));
    }
    task::Task<void> Unload(Core::Scenes::SceneName) override { co_return; }

    // Read when a load reaches its wait, so change it before calling Load.
    int loadFrames = 3;

private:
    Journal& _journal;
    rx::ReactiveProperty<Core::Scenes::SceneContext> _current;
};

class FakeLoadingWindow : public Core::States::ILoadingWindow {
public:
    explicit FakeLoadingWindow(Journal& journal) : _journal(journal) {}
    void KeepAcrossScenes() override { _journal.push_back("window.Keep"); }
    void Fill(const Core::LoadingData& data, float duration) override {
        // Progress is cut to two decimals so that float noise stays out of the comparison: a third
        // becomes 0.33. The duration is printed in its shortest form, so 0.5 stays "0.5".
        _journal.push_back(fmt::format("window.Fill({:.2f},{},{})", data.Progress, data.ProgressInfo, duration));
    }
    // Three decimals here and one in FadeOut: expected strings such as "window.FullFill(0.000)"
    // and "window.FadeOut(0.3)" depend on these formats.
    void FullFill(float duration) override { _journal.push_back(fmt::format("window.FullFill({:.3f})", duration)); }
    void FadeOut(float duration) override { _journal.push_back(fmt::format("window.FadeOut({:.1f})", duration)); }
    void Hide() override { _journal.push_back("window.Hide"); }
    void Destroy() override { _journal.push_back("window.Destroy"); }

private:
    Journal& _journal;
};

// A gate whose clock is the loop's game time and whose network is a switch.
class FakeGate : public Core::States::IBootLoopGate {
public:
    FakeGate(platform::FrameLoop& loop, Journal& journal) : _loop(loop), _journal(journal) {}
    Core::BootWatchdog& watchdog() override { return _watchdog; }
    // The added half rounds to the nearest millisecond. Summed frame times can fall just short of
    // a whole value: 249.9999 ms gives 250 here, where a plain cast would give 249.
    int64_t elapsedMs() const override { return static_cast<int64_t>(_loop.time() * 1000.0 + 0.5); }
    bool isOnline() const override { return online; }
    int64_t launchWaitMs() const override { return 250; }
    // Keeps both callbacks, so that a test plays the returning network or the player's tap by
    // calling restored or retryTapped. Both are empty until the loop is attached.
    void AttachLoop(std::function<void()> onConnectionRestored,
                    std::function<void(Core::EBootFailureReason)> onRetryTapped) override {
        restored = std::move(onConnectionRestored);
        retryTapped = std::move(onRetryTapped);
        _journal.push_back("gate.Attach");
    }
    // Counted and not journaled, so the order in the journal does not depend on how often a status
    // is shown. Only the last status is kept.
    void Present(const Core::BootStatus& status) override {
        ++presented;
        lastPresented = status;
    }
    void Dismiss() override { _journal.push_back("gate.Dismiss"); }
    // The stored callbacks stay set, so a test can still invoke them after the detach.
    void DetachLoop() override { _journal.push_back("gate.Detach"); }
    // Finishes at once: the delay is written to the journal but not waited for.
    task::Task<void> ShowSupportAsync(std::string note, int delayMs) override {
        _journal.push_back(fmt::format("gate.Support({},{})", note, delayMs));
        co_return;
    }

    bool online = true;
    int presented = 0;
    Core::BootStatus lastPresented;
    std::function<void()> restored;
    std::function<void(Core::EBootFailureReason)> retryTapped;

private:
    platform::FrameLoop& _loop;
    Journal& _journal;
    // The real watchdog with its own constants, not a fake, so the timings in a test have to
    // follow BUDGET_MS and OFFLINE_GRACE_MS.
    Core::BootWatchdog _watchdog{Core::BootWatchdog::BUDGET_MS, Core::BootWatchdog::OFFLINE_GRACE_MS};
};

class FakeHardReset : public Core::States::IHardResetService {
public:
    explicit FakeHardReset(bool starts) : _starts(starts) {}
    // Gives the same answer on each call, and checks tells the test how often it was asked.
    bool CheckForReset() override {
        ++checks;
        return _starts;
    }
    int checks = 0;

private:
    bool _starts;
};

// Knows a single remote value, the minimum version; other keys get the caller's default. The
// answers do not depend on state, which starts as Loading, so a test can tell by reads whether the
// values were asked for too early.
class FakeRemoteConfig : public Core::IRemoteConfigService {
public:
    const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const override { return state; }
    bool GetBoolValue(const std::string&, bool d) const override { return d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        ++reads;
        return key == minVersionKey ? minVersion : d;
    }
    // An unknown key gives nullopt and not a default, so the caller can tell a missing remote
    // value from a present one.
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        ++reads;
        if (key == minVersionKey) return minVersion;
        return std::nullopt;
    }

    rx::ReactiveProperty<ELoadingState> state{ELoadingState::Loading};
    std::string minVersionKey = "mandatory_update_min_version_android";
    std::string minVersion = "1.126";
    // Mutable because the const getters count themselves. Only the two text getters do; the bool,
    // long and double getters leave it alone.
    mutable int reads = 0;
};

// An orchestrator with a queue that stays empty. Only Enable and HandlePreInitEvents reach the
// journal, and the enqueue methods return null, so code that goes on to use the returned request
// needs another fake.
class FakeOrchestrator : public Flow::Events::IGameEventsOrchestrator {
public:
    explicit FakeOrchestrator(Journal& journal) : _journal(journal) {}
    void Enable() override { _journal.push_back("queue.Enable"); }
    void Disable() override {}
    bool isAnyEventInQueue() const override { return false; }
    task::Task<void> ShowAll() override { co_return; }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                  int, std::optional<std::string>, std::optional<std::string>,
                                                                  bool, Flow::Events::GameEventActivator) override {
        return nullptr;
    }
    void HandlePreInitEvents() override { _journal.push_back("queue.HandlePreInitEvents"); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType,
                                                                        Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType,
                                                                        Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }

private:
    Journal& _journal;
};

// Without an action set by the test, the bool methods return false. state and isRunning return
// references, for which gMock has no default value, so a test whose code calls them has to supply
// one.
class MockStory : public Story::IStoryService {
public:
    MOCK_METHOD(const Story::IStorySate&, state, (), (const, override));
    MOCK_METHOD(bool, isAnyPromisedChapter, (), (const, override));
    MOCK_METHOD(bool, isChapterRunning, (), (const, override));
    MOCK_METHOD(const rx::IReadOnlyReactiveProperty<bool>&, isRunning, (), (const, override));
    MOCK_METHOD(void, Run, (std::function<void()> onReady), (override));
    MOCK_METHOD(void, ForgetChapter, (const std::string&), (override));
    MOCK_METHOD(task::Task<void>, EnqueueChapter, (const std::string&, int), (override));
    MOCK_METHOD(task::Task<void>, EnqueueNestedChapter, (const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>),
                (override));
    MOCK_METHOD(task::Task<void>, RunIndependentStep,
                (std::shared_ptr<const Story::StepControllers::Data::StepData>, bool), (override));
    MOCK_METHOD(task::Task<void>, RunChapterInline, (const std::string&, bool), (override));
    MOCK_METHOD(void, CommitCurrentChapter, (), (override));
};

class MockRewards : public Rewards::IRewardService {
public:
    MOCK_METHOD(rx::Observable<std::shared_ptr<Rewards::IRewardPromise>>, onRewardRegistered, (), (const, override));
    MOCK_METHOD(rx::Observable<std::shared_ptr<Rewards::IRewardPromise>>, onRewardToGrant, (), (const, override));
    MOCK_METHOD(rx::Observable<Rewards::PromiseList>, onInnerRewardsToGrant, (), (const, override));
    MOCK_METHOD(bool, isAnyMissedRewards, (), (const, override));
    MOCK_METHOD(std::shared_ptr<Rewards::RewardPromise>, Register, (const Rewards::RewardData&, std::optional<std::string>),
                (override));
    MOCK_METHOD(bool, TryUnwrapContainer, (const Rewards::RewardData&, std::vector<Rewards::RewardData>&), (override));
    MOCK_METHOD(bool, TryGetInnerPromises,
                (const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&), (override));
    MOCK_METHOD(bool, IsContainer, (const Rewards::IRewardPromise&), (override));
    // Callers await the result, so give it an action that returns a real task, as GameplayWorld
    // does with a coroutine.
    MOCK_METHOD(task::Task<>, GrantMissedRewards, (), (override));
    MOCK_METHOD(void, GrantInParallel, (const Rewards::PromiseList&, bool), (override));
};

// The any flag decides only what isAnyPromisedReward answers. A grant is journaled and waited for
// in either case, so a test sees the call even when nothing was promised.
class FakePromisedGrant : public Core::States::IPromisedRewardGrant {
public:
    explicit FakePromisedGrant(Journal& journal, bool any) : _journal(journal), _any(any) {}
    bool isAnyPromisedReward() const override { return _any; }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
        // A missing source id is written as "-"; a full entry reads
        // "grant.Promised(true,gameplay_game_state,true,0)".
        _journal.push_back(fmt::format("grant.Promised({},{},{},{})", withSummaryView, sourceId.value_or("-"), withEnqueue,
                                       orderOverride));
        // The wait keeps the two entries apart, so a caller that does not await the grant would
        // get its next entry in between them.
        co_await task::DelayFrame(2);
        _journal.push_back("grant.PromisedDone");
    }

private:
    Journal& _journal;
    bool _any;
};

} // namespace statefakes
