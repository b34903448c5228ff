/*
 * Keeps the player's level and experience, and passes day and chore calls on to a DayProgress it
 * owns. Experience arrives in two steps: PromiseXp adds it to the total at once, and IncrementXp
 * later moves it into the current level's bar, where it can raise the level and start
 * PresentLevelUp. The total is therefore the figure to trust, and ValidateXp rebuilds level and
 * bar from it after a load. The day position and chore data go into the same save record and are
 * handed back to DayProgress on load.
 */
#include "progress/level/PlayerProgressService.h"

#include "progress/days/DayProgress.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "progress/level/ProgressLevelGainedAnalyticMessage.h"
#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"

#include "core/save/PersistentRegistry.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "flow/events/WindowEventActivator.h"
#include "rewards/service/IGrantRewardService.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/OperationCanceledException.h"

#include <stdexcept>

namespace Orchardy::Scripts::Progress {

using Core::DebugExtension;

void PlayerProgressService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<PlayerProgressService>("PlayerProgressService");
}

// The broker, static data and window service are required. The grant service and the events
// orchestrator may be null here, and are tested before this class uses them. Both are copied into
// members first, because the body then moves the parameters into DayProgress.
PlayerProgressService::PlayerProgressService(std::shared_ptr<Data::IStaticDataService> staticData,
                                             std::shared_ptr<Core::IWindowService> windows,
                                             std::shared_ptr<Rewards::IGrantRewardService> grants,
                                             std::shared_ptr<Rewards::ICurrencyService> currency,
                                             std::shared_ptr<MergeScreen::Tools::IFlaskTool> flask,
                                             std::shared_ptr<Story::IStoryService> story,
                                             std::shared_ptr<Flow::Events::IGameEventsOrchestrator> events,
                                             rx::MessageBroker* broker)
    : _staticDataService(std::move(staticData)),
      _windowService(std::move(windows)),
      _grantRewardService(grants),
      _gameEventsOrchestrator(events),
      _broker(broker) {
    if (!_broker) throw std::invalid_argument("PlayerProgressService needs the game's message broker");
    if (!_staticDataService) throw std::invalid_argument("PlayerProgressService needs the static data");
    if (!_windowService) throw std::invalid_argument("PlayerProgressService needs the window service");
    _days = std::make_shared<DayProgress>(DayProgress::Services{_windowService, std::move(grants), std::move(currency),
                                                                std::move(flask), std::move(story), std::move(events), _broker});
}

PlayerProgressService::~PlayerProgressService() { _staticDataSubscription.Dispose(); }

void PlayerProgressService::Initialize() {
    // Held weakly so that the subscription does not keep the service alive. weak_from_this needs
    // an owning shared_ptr, which does not exist yet during construction, so this work cannot move
    // into the constructor.
    std::weak_ptr<PlayerProgressService> weak = weak_from_this();
    _staticDataSubscription = _staticDataService->loadingState().AsObservable().Subscribe([weak](const Core::ELoadingState& state) {
        auto self = weak.lock();
        if (self && state == Core::ELoadingState::Loaded) self->OnStaticDataLoaded();
    });
}

void PlayerProgressService::OnStaticDataLoaded() { _days->Resolve(_staticDataService->playerProgressConfigs().daysProgressData()); }

// A level is used directly as an index into this table, so the highest level that can be reached
// is the count minus one: 11 entries allow level 10.
int PlayerProgressService::levelCount() const {
    return static_cast<int>(_staticDataService->levelConfig().levels().size());
}

// ---- level and experience ----

void PlayerProgressService::PromiseXp(int xp) {
    // The promise itself is not saved, but the total is. XP promised and not yet incremented when
    // the game was saved is therefore credited by ValidateXp on the next load.
    _promisedXp += xp;
    _playerTotalXpProgressRx.SetValue(_playerTotalXpProgressRx.Value() + xp);
}

void PlayerProgressService::IncrementXp(int xp) {
    // No more can be paid out than was promised: with 10 promised, an increment of 15 is logged
    // and cut to 10.
    if (_promisedXp < xp) {
        platform::Log::Error("IncrementXp: promised xp {} is less than incremented xp {}", _promisedXp, xp);
        xp = _promisedXp;
    }
    _promisedXp -= xp;

    const int level = _playerLevelRx.Value();
    // At the last level the XP still piles up in the bar, but no level follows.
    if (level + 1 >= levelCount()) {
        platform::Log::Error("Player level {} is out of bounds. Max level is {}", level + 1, levelCount());
        _playerLevelXpProgressRx.SetValue(_playerLevelXpProgressRx.Value() + xp);
        return;
    }
    // An entry's xpPerLvl is the cost of reaching that level from the one before it, so the next
    // level's entry is the one to compare with.
    const LevelConfig& next = _staticDataService->levelConfig().levels()[static_cast<size_t>(level + 1)];
    const int sum = _playerLevelXpProgressRx.Value() + xp;
    if (sum < next.xpPerLvl) {
        _playerLevelXpProgressRx.SetValue(sum);
        return;
    }
    // One level per increment: what is left over may cover the next level
    // too, and the next increment (or ValidateXp) takes it from there.
    _playerLevelRx.SetValue(level + 1);
    // With 80 in the bar, 50 coming in and a cost of 100, the sum of 130 raises the level and
    // leaves 30.
    _playerLevelXpProgressRx.SetValue(sum - next.xpPerLvl);
    // Promised before the window is queued, so the rewards do not depend on whether the window is
    // ever shown.
    if (_grantRewardService && !next.rewards.empty()) _grantRewardService->PromiseRewards(next.rewards);
    DebugExtension::ForgetWithReport(PresentLevelUp(shared_from_this(), next));
}

// Takes its arguments by value because it outlives the call that starts it: self keeps the service
// alive while the window is queued, and the copied level does not depend on the config table.
task::Task<void> PlayerProgressService::PresentLevelUp(std::shared_ptr<PlayerProgressService> self, LevelConfig level) {
    if (self->_gameEventsOrchestrator) {
        LevelCompleteWindowData data;
        data.newLevelConfig = std::move(level);
        auto activator = Flow::Events::WindowEventActivator::For(self->_windowService, std::move(data), "unknown");
        auto request = self->_gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(activator), -1);
        // The level is reached whatever became of its window.
        try {
            // Resumes when the queued event is finished. Without an orchestrator or a request
            // there is nothing to wait for, and the announcements below go out straight away.
            if (request) co_await request->task();
        } catch (const task::OperationCanceledException&) {
            // The queue let the window go (the game quitting): nothing went
            // wrong, and a report would capture and name a whole stack for it.
        } catch (...) {
            DebugExtension::ReportException(std::current_exception());
        }
    }
    // Read after the wait, so this is the level at that moment, which may be higher than the one
    // the window showed if more XP came in meanwhile.
    const int current = self->_playerLevelRx.Value();
    // The late counterpart of _playerLevelRx, which changed before the window was queued;
    // subscribers here hear of the level after the window is done with.
    self->_playerLevelLateUpdateProgressRx.OnNext(current);
    self->_broker->Publish(Analytics::AnalyticMessages::Global::ProgressLevelGainedAnalyticMessage{current});
}

// Replays the total from level 1, paying for one level after another. If level 2 costs 100 and
// level 3 costs 200, a total of 250 pays the 100 and has 150 left, which is under 200, so the
// result is level 2 with 150 in the bar. A total of exactly 100 gives level 2 with 0. Totals below
// 1 give level 1 with an empty bar and do not read the table.
void PlayerProgressService::ValidateXp(bool isMuteError) {
    (void)isMuteError;
    const int total = _playerTotalXpProgressRx.Value();
    int level = 1;
    int rest = 0;
    if (total >= 1) {
        const auto& levels = _staticDataService->levelConfig().levels();
        rest = total;
        while (rest > 0) {
            const int next = level + 1;
            // When the table runs out, the surplus stays in the bar, just as IncrementXp leaves it
            // at the last level.
            if (next >= static_cast<int>(levels.size())) {
                platform::Log::Error("Player level {} is out of bounds for levels list.", next);
                break;
            }
            const int need = levels[static_cast<size_t>(next)].xpPerLvl;
            if (rest < need) break;
            rest -= need;
            level = next;
        }
    }
    if (level == _playerLevelRx.Value() && rest == _playerLevelXpProgressRx.Value()) return;
    platform::Log::Info("Player XP lvl:{}/xp:{} is out of sync. promised_total:{}-lvl:{}/xp:{}", _playerLevelRx.Value(),
              _playerLevelXpProgressRx.Value(), total, level, rest);
    // Corrects the numbers only: no rewards are promised and no level window is queued from here.
    _playerLevelRx.SetValue(level);
    _playerLevelXpProgressRx.SetValue(rest);
}

// ---- days and chores ----

rx::Observable<rx::Unit> PlayerProgressService::onIntroCompleted() const { return _days->onIntroCompleted(); }
rx::Observable<std::string> PlayerProgressService::onChoreCompleted() const { return _days->onChoreCompleted(); }
const rx::IReadOnlyReactiveProperty<bool>& PlayerProgressService::isChoreFulfilledRx() const { return _days->isChoreFulfilledRx(); }
const IPlayerProgressStateData& PlayerProgressService::progressData() const { return _days->progressData(); }
std::shared_ptr<IChoreRequirementData> PlayerProgressService::dayChoreRequirementData() const {
    return _days->dayChoreRequirementData();
}
bool PlayerProgressService::isComingSoonActive() const { return _days->isComingSoonActive(); }
task::Task<void> PlayerProgressService::ShowIntro() { return _days->ShowIntro(); }
void PlayerProgressService::ShowDayProgress() { _days->ShowDayProgress(); }
task::Task<void> PlayerProgressService::CompleteChore() { return _days->CompleteChore(); }
bool PlayerProgressService::IsChoreCompleted(const std::string& fullKey) const { return _days->IsChoreCompleted(fullKey); }
bool PlayerProgressService::IsEnoughCoins(int coinsAmount) const { return coinsAmount >= currentChorePrice(); }
// Writes the price whether or not the coins suffice, and compares against that same reading, so
// the answer and the reported price agree. Having exactly the price is enough.
bool PlayerProgressService::IsEnoughCoins(int coinsAmount, int& currChorePrice) const {
    currChorePrice = currentChorePrice();
    return coinsAmount >= currChorePrice;
}
int PlayerProgressService::currentChorePrice() const { return _days->currentChorePrice(); }
void PlayerProgressService::RegisterChorePrice(std::function<int(int)> chorePrice, std::function<float()> chorePriceMultiplier) {
    _days->RegisterChorePrice(std::move(chorePrice), std::move(chorePriceMultiplier));
}

// ---- record ----

std::optional<PlayerProgressService::SaveData> PlayerProgressService::GetSave() {
    SaveData save;
    save.playerLevel = _playerLevelRx.Value();
    save.playerLevelXpProgress = _playerLevelXpProgressRx.Value();
    // Includes XP that is promised but not yet in the bar, so it can run ahead of the level and
    // bar saved beside it.
    save.playerTotalXpProgress = _playerTotalXpProgressRx.Value();
    const auto& position = _days->progressData();
    save.currentDayId = position.currentDayId();
    save.currentDay = position.currentDay();
    save.currentChoreIndex = position.currentChoreIndex();
    save.currentChorePriceOverride = _days->currentChorePriceOverride();
    save.currentChorePriceMultiplier = _days->currentChorePriceMultiplier();
    save.completedChores = _days->completedChores();
    return save;
}

void PlayerProgressService::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    // A record without the list skips this step and leaves the completed chores in DayProgress as
    // they are.
    if (save.completedChores) _days->LoadCompletedChores(*save.completedChores);
    // A stored multiplier of 0 or less is replaced by 1.
    const float multiplier = save.currentChorePriceMultiplier > 0 ? save.currentChorePriceMultiplier : 1.0f;
    _playerLevelRx.SetValue(save.playerLevel);
    _playerLevelXpProgressRx.SetValue(save.playerLevelXpProgress);
    _playerTotalXpProgressRx.SetValue(save.playerTotalXpProgress);
    // Must follow the three assignments above, since it compares them with what the total yields.
    // For a total above 0 it needs the level table to be filled.
    ValidateXp(false);
    _days->Load(save.currentDayId, save.currentDay, save.currentChoreIndex, save.currentChorePriceOverride, multiplier);
}

void PlayerProgressService::LoadDefaults() {
    // Levels start at 1, not 0, matching what ValidateXp works out for a total of 0.
    _playerLevelRx.SetValue(1);
    _playerTotalXpProgressRx.SetValue(0);
    _playerLevelXpProgressRx.SetValue(0);
    _days->Load(DayProgress::INIT_DAY_ID, DayProgress::INIT_DAY, 0, 0, 1.0f);
}

} // namespace Orchardy::Scripts::Progress
