/*
 * Runs a round over time. Starting one stores the shared round data and launches a detached loop,
 * which waits, moves the opponents and ends with the round. Ticks change points and may mark the
 * round finished, then notify subscribers; ranking is a separate step that Tick does not take. The
 * round data is shared with the caller, so both sides see each change.
 */
#include "events/starlight_cup/StarlightCupRoundController.h"

#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Random.h"
#include "platform/task/Waits.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data {

// The generator is copied into _random before the parameter is moved into _helper, because _random
// is declared first; both then draw from the same sequence.
StarlightCupRoundController::StarlightCupRoundController(std::shared_ptr<platform::Random> random, platform::FrameLoop* loop)
    : _random(random), _loop(loop), _helper(std::move(random)) {}

void StarlightCupRoundController::StartNewRound(std::shared_ptr<StarlightCupRoundData> roundData, int32_t roundStreak,
                                                const std::string& playersBalloon, const StarlightCupConfig& config,
                                                const std::vector<std::string>& fakeNicknames,
                                                const std::vector<Progress::ProfileAvatarConfig>& avatars) {
    _roundData = std::move(roundData);
    _config = config;
    // Each step of the streak removes one racer, down to two: streak 0 gives 5 racers, 1 gives 4,
    // 2 gives 3, and 3 or more gives 2.
    _roundData->racersCount = std::max(2, 5 - roundStreak);
    _roundData->roundCount = roundStreak;
    _helper.InitRoundData(*_roundData, playersBalloon, config, fakeNicknames, avatars);
    // shared_from_this needs a controller already owned by a shared_ptr. The loop keeps that
    // reference, so the controller lives at least until the loop ends.
    Core::DebugExtension::ForgetWithReport(RunOpponentsTick(shared_from_this(), false));
}

void StarlightCupRoundController::StartExistingRound(std::shared_ptr<StarlightCupRoundData> roundData) {
    _roundData = std::move(roundData);
    Core::DebugExtension::ForgetWithReport(RunOpponentsTick(shared_from_this(), true));
}

// Counts the player's track too. With no trophies at all it is true at once, as zero finished
// tracks are enough.
bool StarlightCupRoundController::IsAllTrophiesTaken() const {
    if (!_roundData) return false;
    const auto finished = std::count_if(_roundData->tracks.begin(), _roundData->tracks.end(),
                                        [](const StarlightCupTrackData& track) { return track.isFinished(); });
    return static_cast<size_t>(finished) >= _roundData->trophies.size();
}

// Locked tracks come first in the order of their places, then the rest by points, with ties kept
// in track order. With one locked track and others on 40, 60 and 40 points, the 60 takes place 2
// and the two 40s take 3 and 4. A finished track is locked during the ranking that first sees it,
// so later scores cannot push it behind an unlocked one.
void StarlightCupRoundController::EvaluatePlaces() {
    if (!_roundData) return;
    auto& tracks = _roundData->tracks;
    std::vector<size_t> order(tracks.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const auto& ta = tracks[a];
        const auto& tb = tracks[b];
        if (ta.isPlaceLocked != tb.isPlaceLocked) return ta.isPlaceLocked;
        if (ta.isPlaceLocked) return ta.place < tb.place;
        return ta.currentPoints > tb.currentPoints;
    });
    int32_t place = 1;
    for (size_t index : order) {
        auto& track = tracks[index];
        if (track.isFinished()) track.isPlaceLocked = true;
        track.place = place++;
    }
}

// True means the opponent was processed, even if its points did not change; false means it had
// finished or has no model.
bool StarlightCupRoundController::TryIncreaseOpponentProgress(StarlightCupTrackData& track) {
    if (track.isFinished() || !track.opponentModel) return false;
    const StarlightOpponentModel& model = *track.opponentModel;
    const Core::DateTime now = Core::ServerTime::UtcNow();
    // Checked before any chance is rolled, so an opponent whose time ran out while the game was
    // closed lands on its final count at the first tick.
    if (now >= model.finishDateUtc) {
        track.currentPoints = model.finishPointCounts;
        return true;
    }
    if (_random->Range(0.0f, 1.0f) < std::clamp(model.skipTickChance, 0.0f, 1.0f)) return true;
    const float progress =
        model.finishPointCounts == 0 ? 0.0f : static_cast<float>(track.currentPoints) / static_cast<float>(model.finishPointCounts);
    // A snipe jumps straight to the end count. With 110 of 125 points progress is 0.88; past a
    // border of 0.85, a roll no higher than snipeChance makes it 125.
    if (progress > model.snipeProgressBorder && _random->Range(0.0f, 1.0f) <= std::clamp(model.snipeChance, 0.0f, 1.0f)) {
        track.currentPoints = model.finishPointCounts;
        return true;
    }
    const double total = Core::TotalSeconds(model.finishDateUtc - model.startDateUtc);
    const double elapsed = Core::TotalSeconds(now - model.startDateUtc);
    // A span of zero or less counts as fully elapsed, which avoids the division.
    const float t = total <= 0 ? 1.0f : std::clamp(static_cast<float>(elapsed / total), 0.0f, 1.0f);
    const float p = std::clamp(model.paceCurve.Evaluate(t), 0.0f, 1.0f);
    // Points are set from the curve, not added, so a skipped tick is made up by the next one that
    // is not. A quarter of the way along the straight curve towards 125 gives 31.25, stored as 31.
    track.currentPoints = static_cast<int32_t>(std::nearbyint(static_cast<double>(p * static_cast<float>(model.finishPointCounts))));
    return true;
}

bool StarlightCupRoundController::Tick() {
    if (!_roundData || _roundData->isFinished) return false;
    bool progressed = false;
    for (int32_t i = 0; i < _roundData->racersCount && i < static_cast<int32_t>(_roundData->tracks.size()); ++i) {
        if (i == _roundData->playerTrackIndex) continue;
        // Tested before each opponent, so once the last trophy is taken the later tracks do not
        // move in this tick.
        if (IsAllTrophiesTaken()) break;
        if (TryIncreaseOpponentProgress(_roundData->tracks[static_cast<size_t>(i)])) progressed = true;
    }
    // Set before the notification, so subscribers already see the round as finished.
    if (IsAllTrophiesTaken()) _roundData->isFinished = true;
    if (progressed) _onRoundUpdatedByBots.OnNext(rx::Unit{});
    return progressed;
}

// Takes the owner by value because a coroutine outlives the call that started it; the copy in its
// frame keeps the controller alive across the waits.
task::Task<void> StarlightCupRoundController::RunOpponentsTick(std::shared_ptr<StarlightCupRoundController> self,
                                                               bool withImmediateTick) {
    bool immediate = withImmediateTick;
    while (true) {
        if (!immediate) {
            const int minutes = self->_random->Range(2, 5);
            co_await task::Delay(minutes * 60000, task::CancellationToken::None(), task::DelayType::Scaled, self->_loop);
        }
        immediate = false;
        // Looked at again after the wait, as the round may have been finished by others in the
        // meantime.
        if (!self->_roundData || self->_roundData->isFinished) co_return;
        self->Tick();
        if (self->_roundData->isFinished) co_return;
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::StarlightCup::Data
