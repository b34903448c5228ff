/*
 * Runs a chain of missions from first start to completion, with its position kept in the save
 * data. Initialize either resumes a started chain or waits for remote config and the minimum
 * level, and RunStarterBonusEvent then loads the missions and listens for the current one. A
 * reached goal is saved and queued as a flow that promises the rewards, advances the chain, shows
 * the reward window, grants, and presents the next goal. Queued flows can outlive the object, so
 * they share an alive flag with it.
 */
#include "events/starter_bonus/StarterBonusSpecialEvent.h"

#include "events/starter_bonus/StarterBonusWindowData.h"

#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::SpecialEvents::StarterBonus {

// The keys must match those read in from_json, or the field falls back to its default on load.
void to_json(nlohmann::json& json, const StarterBonusSaveData& save) {
    json = nlohmann::json{{"isInited", save.isInited},
                          {"isCompleted", save.isCompleted},
                          {"missionIndex", save.missionIndex},
                          {"isMissionCompleted", save.isMissionCompleted},
                          {"choresProgress", save.choresProgress}};
}

// Starts from defaults, so a key that is absent or null leaves its default in place. A value of an
// incompatible type still throws.
void from_json(const nlohmann::json& json, StarterBonusSaveData& save) {
    save = {};
    const auto read = [&json](const char* key, auto& field) {
        if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(field);
    };
    read("isInited", save.isInited);
    read("isCompleted", save.isCompleted);
    read("missionIndex", save.missionIndex);
    read("isMissionCompleted", save.isMissionCompleted);
    read("choresProgress", save.choresProgress);
}

StarterBonusSpecialEvent::StarterBonusSpecialEvent(Dependencies dependencies) : _d(std::move(dependencies)) {
    if (_d.badgeService)
        _d.badgeService
            ->Register(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isStarterBonusActiveRx.AsObservable(), kBadgePriority)
            .AddTo(_disposables);
}

// Clearing the flag first tells flows still queued or suspended not to touch this object any more.
StarterBonusSpecialEvent::~StarterBonusSpecialEvent() {
    *_alive = false;
    Dispose();
}

void StarterBonusSpecialEvent::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<StarterBonusSpecialEvent>("StarterBonusSpecialEvent");
}

// Null while the missions are not loaded or the index is past the end. The pointer goes into the
// mission list and follows the index, so code that runs later keeps a copy instead.
const StarterBonusMissionData* StarterBonusSpecialEvent::currentMission() const {
    const auto index = static_cast<size_t>(_saveData.missionIndex);
    return _saveData.missionIndex >= 0 && index < _missions.size() ? &_missions[index] : nullptr;
}

// Decides from the save data, which must be restored by then. A started chain resumes without
// looking at the remote switch or the minimum level, and without opening the goal window by
// itself.
void StarterBonusSpecialEvent::Initialize() {
    if (_saveData.isCompleted) return;
    if (_saveData.isInited) {
        RunStarterBonusEvent(false);
        return;
    }
    if (!_d.remoteConfig) return;
    // Shared with the callback so the level check runs once, even if the loading state reports
    // Loaded again.
    auto checked = std::make_shared<bool>(false);
    _d.remoteConfig->loadingState()
        .Subscribe([this, checked](Core::ELoadingState state) {
            if (state != Core::ELoadingState::Loaded || *checked) return;
            *checked = true;
            LevelCheck();
        })
        .AddTo(_disposables);
}

void StarterBonusSpecialEvent::Dispose() {
    _missionSubscription.Dispose();
    _levelWait.Dispose();
    _disposables.Clear();
}

void StarterBonusSpecialEvent::LevelCheck() {
    if (!_d.remoteConfig->GetBoolValue("starter_bonus_enabled", true) || !_d.playerProgress) return;
    // Read anew on each call, so a level-up is compared with the value the config holds at that
    // moment.
    const auto minLevel = [this] { return _d.remoteConfig->GetLongValue("starter_bonus_min_level", 2); };
    if (_d.playerProgress->playerLevelRx().Value() >= minLevel()) {
        RunStarterBonusEvent(true);
        return;
    }
    // With a minimum of 2, a player at level 1 waits here and the chain starts on the update that
    // brings level 2.
    _levelWait = _d.playerProgress->playerLevelLateUpdateProgressRx().Subscribe([this, minLevel](int level) {
        if (level < minLevel()) return;
        _levelWait.Dispose();
        if (!_saveData.isInited) RunStarterBonusEvent(true);
    });
}

void StarterBonusSpecialEvent::RunStarterBonusEvent(bool withAutoOpen) {
    const bool starting = !_saveData.isInited;
    _saveData.isInited = true;
    // Just the first start is saved here; resuming changes nothing that needs it.
    if (starting && _d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::GrantReward);
    _isStarterBonusActiveRx.SetValue(true);
    _missions = StarterBonusConfigHelper::GetMissionsData();
    // The cast also turns a negative index into a huge number, so it ends the chain like an index
    // past the last mission.
    if (static_cast<size_t>(_saveData.missionIndex) >= _missions.size()) {
        CompleteStarterBonus();
        return;
    }
    if (_saveData.isMissionCompleted) {
        // A reward flow the last process did not finish runs again.
        OnMissionCompleted();
        return;
    }
    SubscribeToCurrentMission();
    if (withAutoOpen) EnqueueGoal(*currentMission(), _saveData.choresProgress, true);
}

// Replaces the previous listener, so one mission at a time is followed.
void StarterBonusSpecialEvent::SubscribeToCurrentMission() {
    _missionSubscription.Dispose();
    const StarterBonusMissionData* mission = currentMission();
    if (!mission || !_d.playerProgress) return;
    const int goal = mission->missionGoal;
    switch (mission->missionType) {
    case EMissionType::Level:
        // The level may already be past the goal: a player at level 7 whose mission asks for 5
        // completes it at once, as no further level-up is needed.
        if (_d.playerProgress->playerLevelRx().Value() >= goal) {
            OnMissionCompleted();
            return;
        }
        _missionSubscription = _d.playerProgress->playerLevelLateUpdateProgressRx().Subscribe([this, goal](int level) {
            if (level >= goal) OnMissionCompleted();
        });
        break;
    case EMissionType::Chores:
        // Counting goes on from the restored progress: with 2 chores saved and a goal of 3, the
        // next chore completes the mission.
        _missionSubscription = _d.playerProgress->onChoreCompleted().Subscribe([this, goal](const std::string&) {
            if (++_saveData.choresProgress >= goal) OnMissionCompleted();
        });
        break;
    }
}

void StarterBonusSpecialEvent::OnMissionCompleted() {
    // Stops listening first, so another chore or level-up cannot complete the same mission again
    // while its flow is queued.
    _missionSubscription.Dispose();
    const StarterBonusMissionData* mission = currentMission();
    if (!mission) return;
    // Copied because the flow runs later, when the index may have moved on.
    const StarterBonusMissionData completed = *mission;
    _saveData.isMissionCompleted = true;
    // Saved before queueing, so that if the process ends before the flow runs,
    // RunStarterBonusEvent finds the flag and queues it again.
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
    if (!_d.gameEventsOrchestrator) return;
    _d.gameEventsOrchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [this, alive = _alive, completed] { return MissionDoneFlow(this, alive, completed); }, 1);
}

// Static, with the object passed as a plain pointer, so the alive flag must be checked before the
// object is used at the start and again after the waits.
task::Task<void> StarterBonusSpecialEvent::MissionDoneFlow(StarterBonusSpecialEvent* self, std::shared_ptr<bool> alive,
                                                          StarterBonusMissionData completed) {
    if (!*alive) co_return;
    // Local copies of the services keep them usable across the waits without going through the
    // object.
    auto grants = self->_d.grantRewardService;
    auto windows = self->_d.windowService;
    if (grants) grants->PromiseRewards(completed.missionRewards);
    const bool hasNext = self->TryStartNextMission();
    // The promise above saved the old position with the promised rewards; the
    // new one is saved at once, so a restart neither repeats this flow (its
    // rewards are still granted from the promise) nor loses the advance.
    if (self->_d.saveService) self->_d.saveService->Save(*self, Core::ESaveLoadReason::GrantReward);
    // Copied before the first wait, since the current mission can change while the windows are
    // open.
    const std::optional<StarterBonusMissionData> next =
        hasNext ? std::optional(*self->currentMission()) : std::nullopt;
    if (windows) {
        // The wait for closing is set up before the window opens, so a quick close is not missed.
        auto closed = windows->WaitUntilWindowClose(Core::WindowKey<StarterBonusRewardWindowData>());
        co_await windows->OpenFor(StarterBonusRewardWindowData{}, "auto");
        co_await std::move(closed);
    }
    // Every promised reward, this mission's among them, with the summary, inside this event.
    if (grants) co_await grants->GrantRewards({}, true, std::string(), false);
    if (!*alive || !next || !windows) co_return;
    co_await ShowGoal(windows, *next, self->_saveData.choresProgress);
}

// Both resets must come before subscribing: a level mission that is already met completes inside
// that call and sets the flag again, which a later reset would wipe out. From index 20 the step to
// 21 finds no mission and ends the chain.
bool StarterBonusSpecialEvent::TryStartNextMission() {
    _saveData.isMissionCompleted = false;
    _saveData.choresProgress = 0;
    ++_saveData.missionIndex;
    if (currentMission()) {
        SubscribeToCurrentMission();
        return true;
    }
    CompleteStarterBonus();
    return false;
}

// Switches the badge off through the active property and marks the chain as done, which makes
// Initialize return at once from then on. It does not save; MissionDoneFlow does so right after
// advancing.
void StarterBonusSpecialEvent::CompleteStarterBonus() {
    _missionSubscription.Dispose();
    _isStarterBonusActiveRx.SetValue(false);
    _saveData.isCompleted = true;
}

void StarterBonusSpecialEvent::OpenMainPopup() {
    if (const StarterBonusMissionData* mission = currentMission()) EnqueueGoal(*mission, _saveData.choresProgress, false);
}

// Mission and chore count are taken by value, so the window shows them as they were when queued.
// The automatic opening goes through the start window queue, a tap through the ordinary window
// events.
void StarterBonusSpecialEvent::EnqueueGoal(StarterBonusMissionData mission, int chores, bool isAutoOpen) {
    if (!_d.gameEventsOrchestrator || !_d.windowService) return;
    auto windows = _d.windowService;
    Flow::Events::GameEventActivator show = [windows, mission, chores] { return ShowGoal(windows, mission, chores); };
    if (isAutoOpen)
        _d.gameEventsOrchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::StarterBonus, std::move(show));
    else
        _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(show));
}

// Needs nothing from the event object, so it can finish after that is gone. Opening is not
// awaited; the task ends when the goal window closes, and the wait is again created before
// opening.
task::Task<void> StarterBonusSpecialEvent::ShowGoal(std::shared_ptr<Core::IWindowService> windows,
                                                   StarterBonusMissionData mission, int chores) {
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<StarterBonusGoalWindowData>());
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(StarterBonusGoalWindowData(std::move(mission), chores), "auto"));
    co_await std::move(closed);
}

} // namespace Orchardy::Scripts::SpecialEvents::StarterBonus
