#pragma once
#include "events/starlight_cup/StarlightCupRoundConfigurationHelper.h"

#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/Task.h"

#include <memory>

namespace platform {
class FrameLoop;
class Random;
} // namespace platform

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// Runs one race round: makes it (or takes over a saved one), moves the
// opponents every two to four minutes along their models and ranks the
// tracks. The player's points are the event's business; it writes them and
// asks for a ranking. A controller's loop ends once it finds its round
// finished, so a replaced controller stops on its next tick.
class StarlightCupRoundController : public std::enable_shared_from_this<StarlightCupRoundController> {
public:
    StarlightCupRoundController(std::shared_ptr<platform::Random> random, platform::FrameLoop* loop = nullptr);

    const std::shared_ptr<StarlightCupRoundData>& roundData() const { return _roundData; }

    void StartNewRound(std::shared_ptr<StarlightCupRoundData> roundData, int32_t roundStreak, const std::string& playersBalloon,
                       const StarlightCupConfig& config, const std::vector<std::string>& fakeNicknames,
                       const std::vector<Progress::ProfileAvatarConfig>& avatars);
    // Opponents catch up at once after the game was closed.
    void StartExistingRound(std::shared_ptr<StarlightCupRoundData> roundData);

    bool IsAllTrophiesTaken() const;
    void EvaluatePlaces();
    // After a tick that moved, or tried to move, an unfinished opponent.
    rx::Observable<rx::Unit> onRoundUpdatedByBots() const { return _onRoundUpdatedByBots.AsObservable(); }

    // One tick of the loop, for the loop and its tests: true when an opponent was processed.
    bool Tick();
    bool TryIncreaseOpponentProgress(StarlightCupTrackData& track);

private:
    static task::Task<void> RunOpponentsTick(std::shared_ptr<StarlightCupRoundController> self, bool withImmediateTick);

    std::shared_ptr<platform::Random> _random;
    platform::FrameLoop* _loop;
    StarlightCupRoundConfigurationHelper _helper;
    std::shared_ptr<StarlightCupRoundData> _roundData;
    StarlightCupConfig _config;
    rx::Subject<rx::Unit> _onRoundUpdatedByBots;
};

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
