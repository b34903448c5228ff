/*
 * Gives sticker tests their tables, their fakes and a service wired to both. StickerTables holds
 * JSON text and joins it into a configuration, while the fakes record what the service asks for
 * and let a test decide when levels rise, windows close and chapters end. StickerWorld owns all of
 * them and drives the event queue from its own frame loop, so queued work advances when a test
 * steps frames. After building a world, call Start before using the service, because that loads
 * the save and initializes it.
 */
#pragma once
#include "collections/model/StickerCollectionStateHelper.h"
#include "collections/service/StickerCollectionService.h"
#include "collections/service/StickerCollectionWindowData.h"
#include "collections/tables/StickerCollectionAssetsConfigRepository.h"
#include "collections/tables/StickerCollectionConfigRepository.h"
#include "collections/tables/StickerCollectionSetsConfigRepository.h"
#include "collections/tables/StickerCollectionStickerConfigRepository.h"
#include "collections/tables/StickerPackChancesConfigRepository.h"
#include "collections/tables/StickerPackConfigRepository.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "ui/windows/IWindowService.h"

#include "support/BoolRemoteConfig.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace stickertest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Collections;

// The sticker tables of a test, in the shipped format.
struct StickerTables {
    // Each table defaults to an empty array, so a test fills in only the ones it needs.
    std::string stickers = "[]";
    std::string sets = "[]";
    std::string packs = "[]";
    std::string chances = "[]";

    // The five tables live only until this returns, so the joined configuration has to take what
    // it needs from them while it is being built.
    std::unique_ptr<StickerCollectionConfigRepository> Join() const {
        auto s = testsupport::LoadTable<StickerCollectionStickerConfigRepository>(stickers);
        auto t = testsupport::LoadTable<StickerCollectionSetsConfigRepository>(sets);
        // The assets document is an object, not an array of rows, and is empty here, so these
        // configurations have no art entries.
        auto a = testsupport::LoadTable<StickerCollectionAssetsConfigRepository>("{}");
        auto p = testsupport::LoadTable<StickerPackConfigRepository>(packs);
        auto c = testsupport::LoadTable<StickerPackChancesConfigRepository>(chances);
        return std::make_unique<StickerCollectionConfigRepository>(*s, *t, *a, *p, *c);
    }
};

// "id:stars:type" entries of one set.
inline std::string StickerRows(const std::string& setId, const std::vector<std::string>& stickers) {
    // For set_1, "a2:2:1" has its colons at 2 and 4, so the id is "a2", the stars are "2" and the
    // type is "1". All values are written as text. There are no outer brackets, so the rows of
    // several sets can be joined with commas before the array is closed.
    std::string rows;
    for (const std::string& entry : stickers) {
        const auto a = entry.find(':');
        const auto b = entry.find(':', a + 1);
        rows += (rows.empty() ? "" : ",") + std::string(R"({"fullId":")") + entry.substr(0, a) + R"(","setId":")" + setId +
                R"(","stars":")" + entry.substr(a + 1, b - a - 1) + R"(","type":")" + entry.substr(b + 1) + R"("})";
    }
    return rows;
}

// One chance row of a pack: the eight weights 1..5 Basic, 3..5 Golden.
inline std::string ChanceRow(const std::string& packId, std::vector<int> w) {
    // Missing weights become zero and surplus ones are cut off: {1} leaves only one-star Basic,
    // and seven ones leave out five-star Golden.
    w.resize(8, 0);
    return R"({"packId":")" + packId + R"(","s1Chance":")" + std::to_string(w[0]) + R"(","s2Chance":")" + std::to_string(w[1]) +
           R"(","s3Chance":")" + std::to_string(w[2]) + R"(","s4Chance":")" + std::to_string(w[3]) + R"(","s5Chance":")" +
           std::to_string(w[4]) + R"(","s3GoldenChance":")" + std::to_string(w[5]) + R"(","s4GoldenChance":")" +
           std::to_string(w[6]) + R"(","s5GoldenChance":")" + std::to_string(w[7]) + R"("})";
}

class StickerStaticData final : public testsupport::StaticDataStub {
public:
    const StickerCollectionConfigRepository& stickerCollectionConfig() const override { return *config; }
    // Empty until a test or StickerWorld sets it; the getter dereferences it, so it must be filled
    // before the service is made.
    std::unique_ptr<StickerCollectionConfigRepository> config;
};

class FakeProgress final : public Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return late.AsObservable(); }
    // A level-up as the game plays it: the level, then its presentation's end.
    void LevelUp(int to, bool presentationOver = true) {
        // The level changes first, so a listener to the late signal already finds the new level.
        // With presentationOver false the second signal is held back, and a test can send it later
        // through `late`.
        level.SetValue(to);
        if (presentationOver) late.OnNext(to);
    }
    // Starts at 1, below the level 7 that SmallTables asks for its first set.
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> late;
};

class FakeGrants final : public Rewards::IGrantRewardService {
public:
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>& rewards) override {
        // Promises pile up here until GrantPromisedRewardsIfExist moves them to `paid`.
        promised.insert(promised.end(), rewards.begin(), rewards.end());
    }
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool withSummaryView,
                                  std::optional<std::string> sourceId, bool) override {
        // A missing source is recorded as an empty string, so the two cannot be told apart
        // afterwards. The last argument is not recorded.
        grants.push_back({rewards, withSummaryView, sourceId.value_or("")});
        // The task is already complete, so code that awaits a grant is not held up by it.
        return task::CompletedTask();
    }
    task::Task<void> GrantPromisedRewardsIfExist(bool withSummaryView, std::optional<std::string> sourceId, bool withEnqueue,
                                                 int orderOverride) override {
        promisedGrantCalls.push_back(!withSummaryView && !sourceId && !withEnqueue && orderOverride == -1);
        // Copied before the clear, so each promise is paid once; a second call without new
        // promises adds nothing to `paid`.
        paid.insert(paid.end(), promised.begin(), promised.end());
        promised.clear();
        return task::CompletedTask();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }

    struct Grant {
        std::vector<Rewards::PendingRewardData> rewards;
        bool withSummaryView;
        std::string sourceId;
    };
    std::vector<Rewards::PendingRewardData> promised;
    std::vector<Rewards::PendingRewardData> paid;
    std::vector<Grant> grants;
    // One entry per call: whether it came with (false, no source, false, -1).
    std::vector<bool> promisedGrantCalls;
};

class FakeStory final : public Story::IStoryService {
public:
    // No state is provided, so code that asks for it fails with an exception instead of working on
    // made-up data.
    const Story::IStorySate& state() const override { throw std::logic_error("state"); }
    bool isAnyPromisedChapter() const override { return false; }
    bool isChapterRunning() const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    void Run(std::function<void()>) override {}
    void ForgetChapter(const std::string&) override {}
    task::Task<void> EnqueueChapter(const std::string&, int) override { return task::CompletedTask(); }
    task::Task<void> EnqueueNestedChapter(const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>) override {
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData>, bool) override {
        return task::CompletedTask();
    }
    // Records the chapter, with " in place" added when asked for, and returns a task that stays
    // pending until the test completes `chapter`.
    task::Task<void> RunChapterInline(const std::string& chapterId, bool isInPlace) override {
        inline_.push_back(chapterId + (isInPlace ? " in place" : ""));
        return chapter.task();
    }
    void CommitCurrentChapter() override {}

    // Starts as true; a test that needs the story to be over has to set it to false itself.
    rx::ReactiveProperty<bool> running{true};
    std::vector<std::string> inline_;
    // Shared by all inline chapters: once completed, later ones finish at once as well.
    task::CompletionSource<void> chapter;
};

// Windows that show (or, with `missing`, have no template yet and throw as
// the window service does) and close on request.
class FakeWindows final : public Core::IWindowService {
public:
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states_; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // Recorded before the throw and before the check for an open window, so `opens` also holds
        // failed and repeated requests.
        opens.push_back({type, data, source});
        // Thrown straight out of the call and not carried by the returned task, so a caller meets
        // it even without awaiting.
        if (missing) throw std::runtime_error("Not found Window on view");
        if (!states_.Contains(type)) {
            // The state is stored before the signal, so a listener that looks at openWindowsRx
            // finds the window open. Opening it again while it is open sends no second signal.
            states_.Add(type, Core::EWindowState::Opened);
            opened_.OnNext(type);
        }
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        if (!states_.Remove(type)) return false;
        // The waiters are moved out first, because completing one may run code that waits for the
        // same window again and adds to this list. By then the window already counts as closed,
        // and the close signal follows after all waiters.
        auto waiters = std::move(waiters_[type]);
        for (auto& waiter : waiters) waiter.TrySetResult();
        closed_.OnNext(type);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        // Each caller gets its own source. Nothing checks that the window is open, so waiting on a
        // closed one lasts until its next close. The cancellation token is ignored.
        waiters_[type].emplace_back();
        return waiters_[type].back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    template <class T>
    bool IsOpen() const {
        return states_.Contains(Core::WindowKey<T>());
    }
    // Returns false when the window is not open, so it can be called without checking first.
    template <class T>
    bool Close() {
        return CloseFor(Core::WindowKey<T>(), "test");
    }

    struct Open {
        std::type_index type;
        std::shared_ptr<Core::WindowData> data;
        std::string source;
    };
    // May be switched during a test; it affects openings from then on, while windows already open
    // stay open.
    bool missing = false;
    std::vector<Open> opens;

private:
    rx::Subject<std::type_index> opened_;
    rx::Subject<std::type_index> closed_;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states_;
    std::map<std::type_index, std::vector<task::CompletionSource<void>>> waiters_;
};

// Three regular sets, unlocked at 7, 8 and 9: "a" of three stickers, "b" of
// two, "c" of two golden ones; packs of one to five cards.
inline StickerTables SmallTables() {
    StickerTables t;
    // The last number is the type: 1 for Basic, 2 for Golden. The three sets hold seven stickers
    // together, enough to fill the pack of five without repeats once all are open.
    t.stickers = "[" + StickerRows("set_1", {"a1:1:1", "a2:2:1", "a3:3:1"}) + "," + StickerRows("set_2", {"b1:1:1", "b2:4:1"}) +
                 "," + StickerRows("set_3", {"c1:3:2", "c2:4:2"}) + "]";
    t.sets = R"([{"setId":"set_1","type":"1","unlockLevel":"7","rewardId1":"GemCurrency1","rewardAmount1":"25","rewardType1":"4",
                  "rewardId2":"EnergyCurrency1","rewardAmount2":"50","rewardType2":"3"},
                 {"setId":"set_2","type":"1","unlockLevel":"8","rewardId1":"GemCurrency1","rewardAmount1":"40","rewardType1":"4"},
                 {"setId":"set_3","type":"1","unlockLevel":"9","rewardId1":"CoinCurrency1","rewardAmount1":"100","rewardType1":"2"}])";
    t.packs = R"([{"packId":"one","cardsTotal":"1"},{"packId":"two","cardsTotal":"2"},{"packId":"five","cardsTotal":"5"},
                  {"packId":"common_pack","cardsTotal":"1"}])";
    // A pack needs one row per card, hence two rows for "two" and five for "five". Only "five"
    // gives weight to Golden, and only to three and four stars. "common_pack" rolls nothing but
    // one-star Basic.
    t.chances = "[" + ChanceRow("one", {1, 1, 1, 1, 1}) + "," + ChanceRow("two", {1, 1, 1, 1, 1}) + "," +
                ChanceRow("two", {1, 1, 1, 1, 1}) + "," + ChanceRow("five", {1, 1, 1, 1, 1, 1, 1}) + "," +
                ChanceRow("five", {1, 1, 1, 1, 1, 1, 1}) + "," + ChanceRow("five", {1, 1, 1, 1, 1, 1, 1}) + "," +
                ChanceRow("five", {1, 1, 1, 1, 1, 1, 1}) + "," + ChanceRow("five", {1, 1, 1, 1, 1, 1, 1}) + "," +
                ChanceRow("common_pack", {1}) + "]";
    return t;
}

// The service over fakes, on a stepped presentation queue.
struct StickerWorld {
    explicit StickerWorld(const StickerTables& tables = SmallTables(), uint64_t seed = 7) {
        // The configuration must be in place before Make, as the service gets its tables through
        // staticData. The queue is also initialized, enabled and past its pre-init events by then.
        staticData->config = tables.Join();
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        shared = std::make_shared<platform::Random>(seed);
        Make(seed);
    }
    ~StickerWorld() {
        // The service holds the queue, so it is released before the queue is disposed of.
        service.reset();
        queue->Dispose();
    }

    // Builds a new service over the same fakes, so their records and subscriptions sources carry
    // on. It does not load or initialize anything; Start does that.
    void Make(uint64_t seed = 7) {
        StickerCollectionService::Dependencies d;
        d.staticData = staticData;
        d.orchestrator = queue;
        d.windows = windows;
        d.playerProgress = progress;
        d.grants = grants;
        d.story = story;
        d.remoteConfig = remote;
        d.broker = &broker;
        d.sharedRandom = shared;
        // Packs draw from a generator of their own, seeded one higher: with 7, the shared one
        // starts from 7 and this one from 8. Draws on one do not shift the other.
        d.packRandom = std::make_shared<platform::Random>(seed + 1);
        service = std::make_shared<StickerCollectionService>(std::move(d));
    }
    // A start over `saved` (none: a new player).
    void Start(std::optional<StickerCollectionSaveData> saved = std::nullopt) {
        // Exactly one of the two loads runs, and it must come before Initialize.
        if (saved) service->LoadSave(*saved, 1);
        else service->LoadDefaults();
        service->Initialize();
    }
    // The service of a restart over what the first one would have saved.
    void Restart() {
        // The save is taken before the service is released. Queue, windows, grants, story and the
        // shared generator live on, so recorded calls from before the restart are still there.
        // Make runs with its default seed, so the pack generator starts again from 8.
        const auto saved = service->GetSave();
        service.reset();
        Make();
        Start(saved);
    }
    void Frames(int n = 1) { loop.Step(n); }
    // Every queued event run through, each window closed as it shows.
    void CloseWindowsAsTheyShow(int rounds = 20) {
        // Each round steps two frames and then closes whatever is open, so the default 20 rounds
        // cover 40 frames. Closing a window that is not showing does nothing, and neither does
        // completing the chapter a second time, so the order in which events appear does not
        // matter. A longer chain of events needs more rounds.
        for (int i = 0; i < rounds; ++i) {
            Frames(2);
            windows->Close<GrantStickerRewardWindowData>();
            windows->Close<StickerSetCompleteWindowData>();
            windows->Close<StickerSetWindowData>();
            windows->Close<StickerCollectionMainWindowData>();
            story->chapter.TrySetResult();
        }
    }
    std::shared_ptr<StickerSetStateData> Set(const std::string& id) { return service->GetSet(id); }
    // Refers to the live saved entry, so a test can change it in place, past the service. An
    // unknown id throws.
    StickerSaveData& Saved(const std::string& stickerId) { return *service->stateHelper()->stickersState().at(stickerId)->saveData; }

    // Declared before the queue, which is built with its address, and therefore destroyed after
    // it.
    platform::FrameLoop loop;
    std::shared_ptr<StickerStaticData> staticData = std::make_shared<StickerStaticData>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&loop);
    std::shared_ptr<FakeWindows> windows = std::make_shared<FakeWindows>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeGrants> grants = std::make_shared<FakeGrants>();
    std::shared_ptr<FakeStory> story = std::make_shared<FakeStory>();
    std::shared_ptr<testsupport::BoolRemoteConfig> remote = std::make_shared<testsupport::BoolRemoteConfig>();
    // Handed to the service as a plain pointer, so it must outlive the service; the destructor
    // releases the service first.
    rx::MessageBroker broker;
    // Created once in the constructor and not in Make, so its sequence continues across a restart.
    std::shared_ptr<platform::Random> shared;
    std::shared_ptr<StickerCollectionService> service;
};

} // namespace stickertest
