/*
 * Plays restarts of the app against reward records to show that an interrupted story step is
 * replayed and a finished one is not. Each AppStart owns its own reward service, save and story,
 * and the only thing passed from one to the next is the record that CommittingSave last copied.
 * Within a start, Promise registers and commits rewards, Collect runs them through a controller,
 * and the constructor gathers those missed by the previous start into replayed. The order matters:
 * a record has to be taken from one start before the next is built from it.
 */
#include "rewards/grant/GrantWorld.h"

#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/flights/CollectCleanupRewardAnimationController.h"
#include "rewards/flights/CollectRenovationRewardAnimationController.h"
#include "rewards/flights/CollectRoomUnlockRewardAnimationController.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/service/DefaultRewardControllers.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "rewards/service/RewardService.h"
#include "core/reporting/DebugExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace granttest;
using Rewards::EPromiseState;

namespace {

// Keeps what the last committing save wrote of the reward service: the
// record a restart would find.
struct CommittingSave final : Core::ISaveService {
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override {}
    // Copies the service's save data, so later changes reach committed only with the next SaveAll.
    // Before rewards is set the call does nothing. The other save methods are empty, which makes
    // this the only way into the record.
    void SaveAll(Core::ESaveLoadReason) override {
        if (rewards) committed = *rewards->GetSave();
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return subject.AsObservable(); }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return subject.AsObservable(); }

    // A plain pointer, set by AppStart once the service exists; AppStart declares the service
    // before the save, so the service is destroyed after AppStart lets go of the save.
    Rewards::RewardService* rewards = nullptr;
    Rewards::RewardServiceSaveData committed;
    rx::Subject<Core::ESaveLoadReason> subject;
};

// One start of the app: a reward service loaded from the last committed
// record and a story that records the steps it runs.
struct AppStart {
    di::Container container;
    rx::MessageBroker broker;
    std::shared_ptr<Rewards::RewardControllerFactory> factory = std::make_shared<Rewards::RewardControllerFactory>(container);
    std::shared_ptr<Rewards::RewardService> rewards;
    std::shared_ptr<CommittingSave> save = std::make_shared<CommittingSave>();
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::vector<std::shared_ptr<Rewards::RewardPromise>> replayed;
    rx::CompositeDisposable subscriptions;

    // An empty optional stands for a first launch and loads nothing. With a record, the missed
    // rewards are granted again and end up in replayed, in the Granting state and ready for
    // Collect.
    explicit AppStart(const std::optional<Rewards::RewardServiceSaveData>& record) {
        Rewards::DefaultRewardControllers::Register(*factory);
        rewards = std::make_shared<Rewards::RewardService>(
            factory, std::make_shared<Rewards::PredefinedRewardContainers>(broker));
        save->rewards = rewards.get();
        if (!record) return;
        save->committed = *record;   // the store holds the last commit until the next one
        rewards->LoadSave(*record, 1);
        // What the presentation does with the missed-rewards container: its children are granted for their flights.
        rewards->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& container) {
                rewards->TryGetInnerPromises(*container, replayed);
            })
            .AddTo(subscriptions);
        // The task is not awaited, as the container is completed only when its children are; the
        // loop below relies on replayed being filled by the time the call returns.
        Core::DebugExtension::ForgetWithReport(rewards->GrantMissedRewards());
        for (const auto& promise : replayed) promise->Grant(false);
    }

    // Commits once after the loop, so the record holds the whole list as granted but not yet
    // collected. That is the state a restart in the middle of a step has to recover from.
    std::vector<std::shared_ptr<Rewards::RewardPromise>> Promise(const std::vector<std::string>& ids, const std::string& type) {
        std::vector<std::shared_ptr<Rewards::RewardPromise>> promises;
        for (const std::string& id : ids) {
            promises.push_back(rewards->Register(Rewards::RewardData(id, 1, type)));
            promises.back()->Grant(false);
        }
        save->SaveAll(Core::ESaveLoadReason::GrantReward);   // granting commits, as the paying features do
        return promises;
    }

    // The controllers get the save as well, so that they can commit when a step is done. A type
    // other than the first two falls through to the renovation controller.
    std::unique_ptr<Rewards::ICollectRewardAnimationController> Controller(const std::string& type) {
        if (type == "RoomUnlock") return std::make_unique<Rewards::CollectRoomUnlockRewardAnimationController>(story, save);
        if (type == "Cleanup")
            return std::make_unique<Rewards::CollectCleanupRewardAnimationController>(story, std::make_shared<FakeStaticData>(), save);
        return std::make_unique<Rewards::CollectRenovationRewardAnimationController>(story, std::make_shared<FakeStaticData>(), save);
    }

    task::Task<void> Collect(const std::string& type, const std::vector<std::shared_ptr<Rewards::RewardPromise>>& promises) {
        Rewards::CollectRewardsGroupAnimationData group;
        for (const auto& promise : promises) group.rewards.push_back({promise, nullptr, {}});
        auto controller = Controller(type);
        auto play = controller->Play(group);
        // A held step leaves the play task unfinished when this function returns, so the
        // controller is kept in the list for as long as the start lives. Moving the unique_ptr
        // does not move the controller itself.
        controllers.push_back(std::move(controller));
        return play;
    }

    std::vector<std::unique_ptr<Rewards::ICollectRewardAnimationController>> controllers;
};

struct StepKind {
    std::string type;
    std::vector<std::string> ids;
    // Steps that a complete run of the ids makes: one for each room or renovated cluster, but a
    // single one for a whole cleanup group.
    size_t stepsPerRun;
};

// Without a printer gtest dumps the parameter's raw bytes, the strings' unused
// storage included, which reads uninitialised memory.
void PrintTo(const StepKind& kind, std::ostream* os) { *os << kind.type; }

class StoryStepReplay : public ::testing::TestWithParam<StepKind> {};

// The app dies while the step plays: the next start replays it once, and
// once it ran to its end the start after that has nothing left to replay.
TEST_P(StoryStepReplay, AStepInterruptedByARestartReplaysOnceAndNeverAgain) {
    const StepKind kind = GetParam();
    Rewards::RewardServiceSaveData record;
    {
        AppStart first(std::nullopt);
        first.story->holdSteps = true;
        auto promises = first.Promise(kind.ids, kind.type);
        auto play = first.Collect(kind.type, promises);
        // One step for any kind, even where stepsPerRun is 2, because the first is held open and
        // the second waits for it.
        ASSERT_EQ(first.story->steps.size(), 1u);
        EXPECT_FALSE(play.IsCompleted());
        // Copied out before the block ends, since the save goes away with the first start.
        record = first.save->committed;
        first.story->pending.clear();   // the app is gone before the step ends
    }

    AppStart second(record);
    ASSERT_EQ(second.replayed.size(), kind.ids.size());
    // This story does not hold its steps, so the replay runs through within the call.
    auto replay = second.Collect(kind.type, second.replayed);
    EXPECT_TRUE(replay.IsCompletedSuccessfully());
    EXPECT_EQ(second.story->steps.size(), kind.stepsPerRun);
    // The missed rewards come back in the reward service's own order.
    const std::string& first = second.replayed[0]->data().id();
    EXPECT_EQ(second.story->steps[0]->id, kind.type == "RoomUnlock" ? "RoomUnlock_" + first
                                          : kind.type == "Cleanup"  ? "Cleanup_hall_" + first
                                                                    : "Renovation_" + std::string(first == "h_lamp" ? "hall" : "attic") + "_" + first);
    for (const auto& promise : second.replayed) EXPECT_EQ(promise->currentState(), EPromiseState::Completed);

    // The second start's committed data began as a copy of the record it loaded. Had the replay
    // not committed after its steps, the same rewards would be missed again here.
    AppStart third(second.save->committed);
    EXPECT_FALSE(third.rewards->isAnyMissedRewards()) << "the finished step was committed with its rewards";
    EXPECT_TRUE(third.replayed.empty());
}

INSTANTIATE_TEST_SUITE_P(TowerSteps, StoryStepReplay,
                         ::testing::Values(StepKind{"RoomUnlock", {"hall", "attic"}, 2},
                                           StepKind{"Cleanup", {"h_lamp", "h_rug"}, 1},
                                           StepKind{"Renovation", {"h_lamp", "a_beam"}, 2}),
                         [](const auto& info) { return info.param.type; });

TEST(StoryStepReplay, RewardsNoLongerGrantingGetNoStep) {
    AppStart run(std::nullopt);
    auto rooms = run.Promise({"hall", "attic"}, "RoomUnlock");
    // Moves hall on to Granted, so only attic is left for a step.
    rooms[0]->ApplyGrant();
    auto unlock = run.Collect("RoomUnlock", rooms);
    ASSERT_EQ(run.story->steps.size(), 1u);
    EXPECT_EQ(run.story->steps[0]->id, "RoomUnlock_attic");

    // The story keeps the steps of the earlier Collect, so the cleanup is found at index 1.
    auto clusters = run.Promise({"h_lamp", "h_rug"}, "Cleanup");
    clusters[0]->ApplyGrant();
    auto cleanup = run.Collect("Cleanup", clusters);
    ASSERT_EQ(run.story->steps.size(), 2u);
    auto step = std::dynamic_pointer_cast<const Story::StepControllers::Data::TowerCleanupStepData>(run.story->steps[1]);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->clusterIds, std::vector<std::string>{"h_rug"});
    // The name comes from the first cluster that still needs collecting, not the first of the
    // group: h_lamp is already granted, so h_rug gives the id.
    EXPECT_EQ(step->id, "Cleanup_hall_h_rug");

    // h_lamp was only Granted until now; after this loop neither cluster has anything open.
    for (const auto& promise : clusters) promise->Complete();
    auto none = run.Collect("Cleanup", clusters);
    EXPECT_EQ(run.story->steps.size(), 2u) << "a group with nothing left to collect runs no step";
    EXPECT_TRUE(none.IsCompletedSuccessfully());
}

} // namespace
