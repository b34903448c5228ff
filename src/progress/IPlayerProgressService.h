#pragma once
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Progress {

class IPlayerProgressStateData;
class IChoreRequirementData;

// The player's level, experience and story days, as the merge field, the
// rewards, the story and the windows read them.
//
// Members added after the first have a body that throws, so a test double
// provides only what its test uses; the progress service overrides them all.
class IPlayerProgressService {
public:
    virtual ~IPlayerProgressService() = default;
    // The current player level.
    virtual const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const = 0;
    // Adds to the promised and the total experience at once; the level only
    // rises as the collect flight increments the shown experience.
    virtual void PromiseXp(int xp) { (void)xp; Missing("PromiseXp"); }

    // Emits when the intro comics window closes.
    virtual rx::Observable<rx::Unit> onIntroCompleted() const { Missing("onIntroCompleted"); }
    // The full id ("day_1_0") of each completed chore, once its presentation is over.
    virtual rx::Observable<std::string> onChoreCompleted() const { Missing("onChoreCompleted"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const { Missing("isChoreFulfilledRx"); }
    virtual const IPlayerProgressStateData& progressData() const { Missing("progressData"); }
    virtual std::shared_ptr<IChoreRequirementData> dayChoreRequirementData() const { Missing("dayChoreRequirementData"); }
    // The current day is the last story day: no further chore is offered.
    virtual bool isComingSoonActive() const { Missing("isComingSoonActive"); }
    // Experience gained within the current level.
    virtual const rx::IReadOnlyReactiveProperty<int>& playerLevelXpProgressRx() const { Missing("playerLevelXpProgressRx"); }
    // The level, emitted once a level-up's presentation has finished.
    virtual rx::Observable<int> playerLevelLateUpdateProgressRx() const { Missing("playerLevelLateUpdateProgressRx"); }
    virtual task::Task<void> ShowIntro() { Missing("ShowIntro"); }
    // The chores window, or the coming-soon window once the days have run out.
    virtual void ShowDayProgress() { Missing("ShowDayProgress"); }
    // The caller has passed the chore's requirement first.
    virtual task::Task<void> CompleteChore() { Missing("CompleteChore"); }
    virtual bool IsChoreCompleted(const std::string& fullKey) const { (void)fullKey; Missing("IsChoreCompleted"); }
    virtual bool IsEnoughCoins(int coinsAmount) const { (void)coinsAmount; Missing("IsEnoughCoins"); }
    virtual bool IsEnoughCoins(int coinsAmount, int& currChorePrice) const { (void)coinsAmount, (void)currChorePrice; Missing("IsEnoughCoins"); }
    virtual int currentChorePrice() const { Missing("currentChorePrice"); }
    // A price rule for coin chores and the multiplier it reports; applies from
    // the next chore or day switch.
    virtual void RegisterChorePrice(std::function<int(int)> chorePrice, std::function<float()> chorePriceMultiplier) {
        (void)chorePrice, (void)chorePriceMultiplier;
        Missing("RegisterChorePrice");
    }
    // Applies promised experience (one flying icon's portion); a level-up
    // runs its presentation on by itself.
    virtual void IncrementXp(int xp) { (void)xp; Missing("IncrementXp"); }
    // Recomputes level and level experience from the total, silently.
    virtual void ValidateXp(bool isMuteError) { (void)isMuteError; Missing("ValidateXp"); }

protected:
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("this player progress has no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Progress
