/*
 * Runs the reward controllers that play story steps instead of flights, against a RecordingStory
 * that notes the steps and scene switches it was asked for. Group builds stub promises and the
 * data for Play, and the tests read the promise states by index while the story moves on. With
 * holdSteps set, a step stays open until Release ends it, which lets a test look at the state in
 * the middle of a group. Without it the steps end at once and Play is finished when it returns.
 */
#include "rewards/grant/GrantWorld.h"

#include "platform/rx/ReactiveProperty.h"
#include "rewards/flights/CollectCleanupRewardAnimationController.h"
#include "rewards/flights/CollectRenovationRewardAnimationController.h"
#include "rewards/flights/CollectRoomUnlockRewardAnimationController.h"
#include "rewards/flights/CollectStoryMessengerRewardAnimationController.h"
#include "rewards/grant/TowerCleanupStepData.h"
#include "rewards/grant/TowerRoomUnlockStepData.h"
#include "rewards/grant/TowerStylingStepData.h"
#include "rewards/presentation/CollectRewardsGroupAnimationData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/steps/MessengerStepData.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace granttest;
using Rewards::EPromiseState;
namespace Steps = Story::StepControllers::Data;

namespace {

// Moves Granting → Granted → Completed as the real promise does.
class StubPromise final : public Rewards::IRewardPromise {
public:
    // The amount is fixed at 1, and the id becomes the room, cluster or scenario that the step is
    // made for.
    StubPromise(std::string id, std::string type) : _data(std::move(id), 1, std::move(type)) {}
    const std::string& uid() const override { return _uid; }
    const Rewards::RewardData& data() const override { return _data; }
    const rx::IReadOnlyReactiveProperty<EPromiseState>& stateRx() const override { return state; }
    bool isInnerPromise() const override { return false; }
    std::shared_ptr<IRewardPromise> parentPromise() const override { return nullptr; }
    bool isToEnqueue() const override { return false; }
    IRewardPromise& Grant(bool) override { return *this; }
    // Acts only from Granting, and Complete only from Granted, so calling Complete alone changes
    // nothing. A controller has to call both, in this order, to reach Completed.
    IRewardPromise& ApplyGrant() override {
        if (state.Value() == EPromiseState::Granting) state.SetValue(EPromiseState::Granted);
        return *this;
    }
    IRewardPromise& Complete() override {
        if (state.Value() == EPromiseState::Granted) state.SetValue(EPromiseState::Completed);
        return *this;
    }
    task::Task<> WaitUntilComplete() override { return task::CompletedTask(); }
    // A skip leaves the state as it was, so a controller that skipped a stub would show up in
    // these tests as a promise still Granting.
    void Skip(std::string_view) override {}

    // Public so that Group can read the value directly; the controllers see it read-only through
    // stateRx.
    rx::ReactiveProperty<EPromiseState> state{EPromiseState::Granting};

private:
    // Stubs share this one uid, so the tests tell the promises of a group apart by their index.
    std::string _uid = "uid";
    Rewards::RewardData _data;
};

// Keeps the promises twice: as stubs, for reading their state, and as the interface inside the
// group data. Both share ownership of the same objects. The presenter is null because the story
// controllers under test get by without one.
struct Group {
    std::vector<std::shared_ptr<StubPromise>> promises;
    Rewards::CollectRewardsGroupAnimationData data;
    Group(std::initializer_list<std::string> ids, const std::string& type) {
        for (const std::string& id : ids) {
            promises.push_back(std::make_shared<StubPromise>(id, type));
            data.rewards.push_back({promises.back(), nullptr, {}});
        }
    }
    EPromiseState State(size_t i) const { return promises[i]->state.Value(); }
};

TEST(StoryCollectControllers, RoomUnlocksRunOneAfterAnotherEachCompletingBeforeTheNext) {
    auto story = std::make_shared<RecordingStory>();
    story->holdSteps = true;
    Rewards::CollectRoomUnlockRewardAnimationController controller(story);
    Group group({"hall", "attic"}, "RoomUnlock");
    auto play = controller.Play(group.data);

    // Only one step has been requested although the group has two rooms. The size is asserted
    // first because the lines below index into steps and sceneSwitches, which run in parallel.
    ASSERT_EQ(story->steps.size(), 1u);
    auto first = std::dynamic_pointer_cast<const Steps::TowerRoomUnlockStepData>(story->steps[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "RoomUnlock_hall");
    EXPECT_EQ(first->roomId, "hall");
    EXPECT_EQ(first->condition()->sceneName, Story::SceneName::TowerScene);
    EXPECT_TRUE(story->sceneSwitches[0]);
    // The reward stays Granting while its step is open, so it is not counted as collected before
    // the room was shown.
    EXPECT_EQ(group.State(0), EPromiseState::Granting);

    // Release ends the open step, and the controller then completes the first promise and requests
    // the second step within the same call; no frame loop is involved.
    story->Release();
    EXPECT_EQ(group.State(0), EPromiseState::Completed);
    ASSERT_EQ(story->steps.size(), 2u) << "the second room starts only after the first completed";
    EXPECT_EQ(story->steps[1]->id, "RoomUnlock_attic");
    EXPECT_FALSE(play.IsCompleted());
    story->Release();
    EXPECT_EQ(group.State(1), EPromiseState::Completed);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
}

// Unlike room unlocks, the whole group shares one step, so no promise may complete before that
// step ends.
TEST(StoryCollectControllers, CleanupIsOneStepForTheGroupAndCompletesAllTogether) {
    auto story = std::make_shared<RecordingStory>();
    story->holdSteps = true;
    Rewards::CollectCleanupRewardAnimationController controller(story, std::make_shared<FakeStaticData>());
    Group group({"h_lamp", "h_rug", "a_beam"}, "Cleanup");
    auto play = controller.Play(group.data);

    ASSERT_EQ(story->steps.size(), 1u);
    auto step = std::dynamic_pointer_cast<const Steps::TowerCleanupStepData>(story->steps[0]);
    ASSERT_TRUE(step);
    // The id takes the room and the id of the first cluster only. a_beam belongs to the attic, yet
    // the step is still named for h_lamp in the hall, and the cluster list carries all three in
    // group order.
    EXPECT_EQ(step->id, "Cleanup_hall_h_lamp");
    EXPECT_EQ(step->clusterIds, (std::vector<std::string>{"h_lamp", "h_rug", "a_beam"}));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(group.State(i), EPromiseState::Granting);
    story->Release();
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(group.State(i), EPromiseState::Completed);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
}

// The steps are not held here, so both have run by the time Play returns, and a cluster without a
// room does not stop the group.
TEST(StoryCollectControllers, RenovationOfAClusterInNoRoomHasAnEmptyRoomPart) {
    auto story = std::make_shared<RecordingStory>();
    Rewards::CollectRenovationRewardAnimationController controller(story, std::make_shared<FakeStaticData>());
    Group group({"a_beam", "lost"}, "Renovation");
    auto play = controller.Play(group.data);
    ASSERT_EQ(story->steps.size(), 2u);
    auto known = std::dynamic_pointer_cast<const Steps::TowerStylingStepData>(story->steps[0]);
    auto lost = std::dynamic_pointer_cast<const Steps::TowerStylingStepData>(story->steps[1]);
    ASSERT_TRUE(known && lost);
    EXPECT_EQ(known->id, "Renovation_attic_a_beam");
    // The room part is empty but its separators stay, which gives the two underscores in a row.
    // For a_beam the same pattern yields Renovation_attic_a_beam.
    EXPECT_EQ(lost->id, "Renovation__lost");
    EXPECT_EQ(lost->roomId, "");
    EXPECT_EQ(lost->clusterId, "lost");
    EXPECT_TRUE(play.IsCompletedSuccessfully());
}

TEST(StoryCollectControllers, MessengerNeverSwitchesTheScene) {
    auto story = std::make_shared<RecordingStory>();
    Rewards::CollectStoryMessengerRewardAnimationController controller(story);
    Group group({"intro_arrival"}, "StoryMessenger");
    auto play = controller.Play(group.data);
    ASSERT_EQ(story->steps.size(), 1u);
    auto step = std::dynamic_pointer_cast<const Steps::MessengerStepData>(story->steps[0]);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->id, "Messenger_intro_arrival");
    EXPECT_EQ(step->scenarioId, "intro_arrival");
    // The story is told not to switch scenes and the step has no condition, whereas a room unlock
    // asks for the tower scene through both.
    EXPECT_FALSE(story->sceneSwitches[0]);
    EXPECT_FALSE(step->condition());
    EXPECT_EQ(group.State(0), EPromiseState::Completed);
    EXPECT_TRUE(play.IsCompletedSuccessfully());
}

TEST(StoryCollectControllers, AThrowingStepIsReportedEndsTheGroupAndLeavesTheRestGranting) {
    auto story = std::make_shared<RecordingStory>();
    story->holdSteps = true;
    Rewards::CollectRoomUnlockRewardAnimationController controller(story);
    Group group({"hall", "attic", "cellar"}, "RoomUnlock");
    // Taken before Play because the log counts lines from earlier tests too.
    const int before = testsupport::LogLinesWith("tower scene failed to load");
    auto play = controller.Play(group.data);
    // Ends the step for hall, which starts the one for attic; the exception below is therefore
    // thrown into the second step, now the first in pending.
    story->Release();
    story->pending.front().TrySetException(std::make_exception_ptr(std::runtime_error("tower scene failed to load")));

    // The failure is logged and not passed on, so whoever awaits Play does not see it. The promise
    // states show what was collected: hall is Completed, attic failed and stays Granting, and
    // cellar was never tried.
    EXPECT_TRUE(play.IsCompletedSuccessfully()) << "the batch and the queue go on";
    EXPECT_EQ(testsupport::LogLinesWith("tower scene failed to load") - before, 1);
    EXPECT_EQ(group.State(0), EPromiseState::Completed);
    EXPECT_EQ(group.State(1), EPromiseState::Granting);
    EXPECT_EQ(group.State(2), EPromiseState::Granting);
    EXPECT_EQ(story->steps.size(), 2u) << "no step after the failing one";
}

} // namespace
