/*
 * Sets the contract between the season pass and the code that shows or drives it, and holds no
 * state of its own. Values that change over time are exposed as reactive properties, claims and
 * payouts come back as lists of shared reward promises, and purchasing or opening the window
 * directly returns a task. A default body ends in Missing, so calling a member that was not
 * overridden fails at once with that member's name instead of returning an invented value.
 */
#pragma once
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "events/season_pass/SeasonPassTasks.h"

#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
// Forward declarations are enough for the four service, timer and promise types here, since they
// appear only behind pointers, references and shared_ptr. Code that calls into them has to include
// their full headers.
class ITimer;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}
namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
}

namespace Orchardy::Scripts::Events::SeasonPass {

using RewardPromises = std::vector<std::shared_ptr<Rewards::IRewardPromise>>;

// The season pass as its windows, views, the story and the merge screen see
// it. Members after the merge-screen pair have bodies that throw, so a double
// provides only what its test reads; the service overrides every one.
class ISeasonPassSpecialEvent {
public:
    // Lets an implementation be destroyed correctly through a pointer to this interface.
    virtual ~ISeasonPassSpecialEvent() = default;

    // The properties are returned by reference, so an implementation has to keep them as members
    // or in other storage that outlives the call; a temporary would dangle.
    virtual const rx::IReadOnlyReactiveProperty<bool>& isEventActiveRx() const { Missing("isEventActiveRx"); }
    virtual const rx::IReadOnlyReactiveProperty<ESeasonPassState>& stateRx() const { Missing("stateRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& pointsRx() const { Missing("pointsRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& levelRx() const { Missing("levelRx"); }
    // Null before the first season.
    virtual Core::ITimer* timer() { Missing("timer"); }
    // A reference, where timer() gives a pointer: there is no null to report absence, so an
    // implementation must have this timer ready before it is asked for.
    virtual Core::ITimer& dailyResetTimer() { Missing("dailyResetTimer"); }
    // Not const, so an override may load or rebuild data before answering, and code holding a
    // const pass cannot call it. The same holds for the other non-const queries, such as
    // CanClaimReward.
    virtual const SeasonPassConfigRepository& config() { Missing("config"); }
    virtual void AddPoints(int basePoints) { (void)basePoints; Missing("AddPoints"); }
    virtual int EvaluateGrantedPoints(int basePoints) const { (void)basePoints; Missing("EvaluateGrantedPoints"); }
    virtual int pendingBasePoints() const { Missing("pendingBasePoints"); }
    virtual int pendingGrantedPoints() const { Missing("pendingGrantedPoints"); }
    virtual int lastRegularLevelPoints() { Missing("lastRegularLevelPoints"); }
    virtual bool isStatePayoutPending() const { Missing("isStatePayoutPending"); }
    virtual ESeasonPassState statePayoutState() const { Missing("statePayoutState"); }
    virtual int statePayoutDeluxePoints() { Missing("statePayoutDeluxePoints"); }
    virtual void ConsumeStatePayout() { Missing("ConsumeStatePayout"); }
    virtual int deluxePurchasePoints() { Missing("deluxePurchasePoints"); }
    virtual double deluxePointsMultiplier() const { Missing("deluxePointsMultiplier"); }
    virtual bool canBuyVip() const { Missing("canBuyVip"); }
    virtual bool canBuyDeluxe() const { Missing("canBuyDeluxe"); }
    virtual std::string GetOfferPrice(ESeasonPassState targetState) { (void)targetState; Missing("GetOfferPrice"); }
    virtual std::vector<Rewards::RewardData> GetOfferRewards(ESeasonPassState targetState) {
        (void)targetState;
        Missing("GetOfferRewards");
    }
    // The strings are taken by value, so an override written as a coroutine keeps its own copies
    // in its frame across suspensions. This default is no coroutine: it throws from the call
    // itself, not when the task is awaited.
    virtual task::Task<bool> TryPurchase(ESeasonPassState targetState, std::string placement, std::string windowName,
                                         std::string openSource) {
        (void)targetState, (void)placement, (void)windowName, (void)openSource;
        Missing("TryPurchase");
    }
    virtual RewardPromises TakeStatePayoutRewards() { Missing("TakeStatePayoutRewards"); }
    virtual bool IsTrackUnlocked(ESeasonPassTrack track) const { (void)track; Missing("IsTrackUnlocked"); }
    virtual bool IsRewardClaimed(int level, ESeasonPassTrack track) const { (void)level, (void)track; Missing("IsRewardClaimed"); }
    virtual bool CanClaimReward(int level, ESeasonPassTrack track) { (void)level, (void)track; Missing("CanClaimReward"); }
    virtual RewardPromises ClaimReward(int level, ESeasonPassTrack track) { (void)level, (void)track; Missing("ClaimReward"); }
    virtual bool isEndlessUnlocked() { Missing("isEndlessUnlocked"); }
    virtual const SeasonPassEndlessLevelConfig& currentEndlessLevel() { Missing("currentEndlessLevel"); }
    virtual int endlessCycleProgress() { Missing("endlessCycleProgress"); }
    virtual bool isEndlessClaimable() { Missing("isEndlessClaimable"); }
    virtual bool isRegularTrackComplete() { Missing("isRegularTrackComplete"); }
    virtual bool isEndlessProgression() { Missing("isEndlessProgression"); }
    virtual RewardPromises ClaimEndlessReward() { Missing("ClaimEndlessReward"); }
    virtual std::vector<SeasonPassTaskState> dailyTasks() { Missing("dailyTasks"); }
    virtual SeasonPassTaskState repeatableTask() { Missing("repeatableTask"); }
    // The parameter is a non-const reference, so an override can fill it in; the returned bool is
    // the only other result.
    virtual bool TryGetLockedBonusTask(SeasonPassTaskConfig& taskConfig) { (void)taskConfig; Missing("TryGetLockedBonusTask"); }
    // Handed out by reference, while dailyTasks() returns its own vector. Copy the list before
    // calling something that may change it, such as ApplyPendingTasks.
    virtual const std::vector<SeasonPassPendingTask>& pendingTasks() const { Missing("pendingTasks"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& pendingTasksCountRx() const { Missing("pendingTasksCountRx"); }
    virtual const rx::IReadOnlyReactiveProperty<int>& unclaimedRewardsCountRx() const { Missing("unclaimedRewardsCountRx"); }
    virtual rx::Observable<rx::Unit> onTaskProgressChangedRx() const { Missing("onTaskProgressChangedRx"); }
    virtual void ReportProgress(ESeasonPassTaskType type, int value) { (void)type, (void)value; Missing("ReportProgress"); }
    virtual bool isTasksCompletedPending() const { Missing("isTasksCompletedPending"); }
    virtual void ApplyPendingTasks(bool applyMultiplier) { (void)applyMultiplier; Missing("ApplyPendingTasks"); }
    virtual void ShowWindowEnqueue(const std::string& source) { (void)source; Missing("ShowWindowEnqueue"); }

    // Opens the main window outside the presentation queue; done at once when
    // it is already listed.
    virtual task::Task<void> ShowMainWindowDirect(const std::string& source) {
        (void)source;
        Missing("ShowMainWindowDirect");
    }
    // While the merge screen lives the pass watches its orders and merges.
    virtual void BindMergeScreen(std::shared_ptr<Orders::IOrdersService> ordersService,
                                 std::shared_ptr<MergeField::IMergeFieldService> mergeFieldService) = 0;
    // Both halves of the pair are pure, so even the smallest double must define them. The bind
    // passes shared pointers by value: an implementation that stores them keeps both services
    // alive until it releases them.
    virtual void UnbindMergeScreen() = 0;

protected:
    // [[noreturn]] is what lets the defaults with a return type end without a return statement;
    // this must therefore throw on every path. For timer() the message reads "this season pass has
    // no 'timer'".
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this season pass has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Events::SeasonPass
