/*
 * Runs the daily quest cycle from activation through each day's end. Initialize resumes a started
 * cycle or waits for the remote switch and the player level; both paths lead to InternalInit,
 * which brings the saved record up to the present, starts the timer and hands the open tasks to
 * the controllers. From then on the timer's end event moves the cycle along. Everything works on
 * the one _save record, and the controllers point into its days, so followed tasks must be cleared
 * before those days are replaced.
 */
#include "quests/daily/DailyQuestsService.h"

#include "quests/daily/DailyQuestsWindowData.h"

#include "core/loading/ELoadingState.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/time/TimerV2.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/task/Forget.h"

#include <chrono>

namespace Orchardy::Scripts::Quests {

namespace {

constexpr int64_t kTicksPerDay = Core::DateTime::kTicksPerSecond * 60 * 60 * 24;
constexpr int64_t kTicksPerHour = Core::DateTime::kTicksPerSecond * 60 * 60;

Core::DateTime UtcDateOf(Core::DateTime time) { return Core::DateTime::Utc(time.ticks - time.ticks % kTicksPerDay); }

Core::DateTime AddDays(Core::DateTime time, int days) { return Core::DateTime::Utc(time.ticks + days * kTicksPerDay); }

} // namespace

DailyQuestsService::DailyQuestsService(Dependencies dependencies) : _d(std::move(dependencies)) {
    // Without a currency service there are no controllers and tasks gain no progress, but the day
    // cycle still runs.
    if (_d.currency) {
        _energyTasks = std::make_unique<EnergyTasksController>(*_d.currency, [this] { CheckRedDot(); });
        _gemTasks = std::make_unique<GemTaskController>(*_d.currency, [this] { CheckRedDot(); });
    }
}

DailyQuestsService::~DailyQuestsService() { Dispose(); }

void DailyQuestsService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<DailyQuestsService>("DailyQuestsService");
}

void DailyQuestsService::LoadSave(const DailyQuestsSaveData& save, int) {
    // The JSON form reads dates back as UTC already.
    ForgetFollowedTasks();
    _save = save;
}

void DailyQuestsService::LoadDefaults() {
    ForgetFollowedTasks();
    _save = {};
}

void DailyQuestsService::ForgetFollowedTasks() {
    // The controllers point into the record's days; a replaced record must not leave them dangling.
    if (_energyTasks) _energyTasks->Clear();
    if (_gemTasks) _gemTasks->Clear();
}

void DailyQuestsService::Initialize() {
    if (_save.isDailyQuestInited) {
        InternalInit();
        return;
    }
    if (!_d.remoteConfig) {
        MinLevelCheckSubscribe();
        return;
    }
    // Only the first Loaded state counts, so the gate is checked once. Keeping the subscription in
    // _gate lets Dispose cancel the wait before the captured this goes away.
    _d.remoteConfig->loadingState()
        .AsObservable()
        .First([](Core::ELoadingState state) { return state == Core::ELoadingState::Loaded; })
        .Subscribe([this](Core::ELoadingState) { MinLevelCheckSubscribe(); })
        .AddTo(_gate);
}

// The destructor calls this too, so it may run a second time. The timer object is kept, and
// timer() still returns it afterwards.
void DailyQuestsService::Dispose() {
    _gate.Dispose();
    _timerEnd.Dispose();
    if (_timer && !_timer->IsDisposed()) _timer->Dispose();
}

void DailyQuestsService::MinLevelCheckSubscribe() {
    if (_d.remoteConfig && !_d.remoteConfig->GetBoolValue(kEnabledKey, true)) {
        platform::Log::Info("[DailyQuests] switched off remotely; inactive until the next start");
        return;
    }
    if (!_d.playerProgress) {
        platform::Log::Error("[DailyQuests] no player progress to gate daily quests by level");
        return;
    }
    // Reads the config on each call, so a later level-up is compared with the value of that
    // moment. With the default of 3, a level 2 player waits and a level 3 player starts at once.
    auto minLevel = [this] {
        return _d.remoteConfig ? _d.remoteConfig->GetLongValue(kMinLevelKey, kDefaultMinLevel) : kDefaultMinLevel;
    };
    if (_d.playerProgress->playerLevelRx().Value() >= minLevel()) {
        InternalInit();
        return;
    }
    // The level-up's presentation first; the quests appear after it.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .First([minLevel](int level) { return level >= minLevel(); })
        .Subscribe([this](int) { InternalInit(); })
        .AddTo(_gate);
}

void DailyQuestsService::InternalInit() {
    if (!_save.isDailyQuestInited || _save.daysCollection.empty()) {
        ResetDailyQuests();
    } else {
        const Core::DateTime now = Core::ServerTime::UtcNow();
        // Positive once the saved day has ended. Five hours past its end, a completed day moves on
        // and an unfinished one restarts the cycle; two hours before its end the value is -2 and
        // the record stays. Above 24 a whole further day was missed, so even a completed day
        // restarts.
        const double hours = static_cast<double>(now.ticks - _save.dayFinishDate.ticks) / kTicksPerHour;
        const bool cycleOver = now > _save.dailyQuestsFinishDate;
        const DailyQuestsDayData* day = CurrentDay();
        const bool dayCompleted = day && day->isCompleted;
        if (hours > 24 || cycleOver || !day)
            ResetDailyQuests();
        else if (hours > 0 && !dayCompleted)
            ResetDailyQuests();
        else if (hours > 0 && hours < 24 && dayCompleted)
            TrySwitchToNextDay();
    }
    // The record must be settled first: the timer reads dayFinishDate and the controllers keep
    // pointers into daysCollection. The active flag comes last, so its observers find the timer
    // and red dot ready.
    ResetTimer();
    InitTaskControllers();
    CheckRedDot();
    _isDailyQuestsActive.SetValue(true);
}

void DailyQuestsService::ResetDailyQuests() {
    // Started at 15:30 on the 1st, the day ends at 00:00 on the 2nd and the cycle at 00:00 on the
    // 8th, so the first day is shorter than the others.
    const Core::DateTime today = UtcDateOf(Core::ServerTime::UtcNow());
    _save.currentDayIndex = 0;
    _save.daysCollection = _configs.GetConfig();
    _save.dayFinishDate = AddDays(today, 1);
    _save.dailyQuestsFinishDate = AddDays(today, 7);
    _save.isDailyQuestInited = true;
}

void DailyQuestsService::TrySwitchToNextDay() {
    // Indices 0 to 5 of seven days move on by one; index 6 has no successor, so the cycle starts
    // over.
    if (_save.currentDayIndex + 1 >= static_cast<int>(_save.daysCollection.size())) {
        ResetDailyQuests();
        return;
    }
    _save.currentDayIndex += 1;
    // Counted from the old end and not from now, which keeps the end on a UTC midnight however
    // late the switch happens.
    _save.dayFinishDate = AddDays(_save.dayFinishDate, 1);
}

void DailyQuestsService::ResetTimer() {
    // The old subscription and timer go first, so a replaced timer cannot end the new day.
    _timerEnd.Dispose();
    if (_timer && !_timer->IsDisposed()) _timer->Dispose();
    _timer = std::make_unique<Core::TimerV2>(_d.loop);
    _timerEnd = _timer->onTimerEndRx().Subscribe([this](const rx::Unit&) { OnTimerEnded(); });
    _timer->Start(_save.dayFinishDate - Core::ServerTime::UtcNow());
}

void DailyQuestsService::OnTimerEnded() {
    // Read before anything changes, because completed must describe the day that ended and
    // windowOpen the state before the close below.
    const DailyQuestsDayData* day = CurrentDay();
    const bool completed = day && day->isCompleted;
    const bool windowOpen = _d.windows && _d.windows->openWindowsRx().Contains(Core::WindowKey<DailyQuestsWindowData>());
    // The window was opened with the old day index, so it is closed before the switch and opened
    // again with the new one at the end.
    if (windowOpen) _d.windows->CloseFor<DailyQuestsWindowData>("unknown");
    // The ended day's open tasks count no more spending.
    ForgetFollowedTasks();
    if (completed)
        TrySwitchToNextDay();
    else
        ResetDailyQuests();
    // Replacing the timer from inside its own end event is safe: the timer guards the rest of its tick.
    ResetTimer();
    InitTaskControllers();
    CheckRedDot();
    if (windowOpen) ShowDailyQuestsWindow();
}

void DailyQuestsService::InitTaskControllers() {
    DailyQuestsDayData* day = CurrentDay();
    if (!day || day->isCompleted) return;
    for (DailyQuestTaskData& task : day->tasks) {
        // A finished task followed again would reach its target on the next spending and report
        // its completion a second time.
        if (task.isCompleted) continue;
        SpendTasksController* controller =
            task.questTaskType == EDailyQuestTaskType::GemSpend ? static_cast<SpendTasksController*>(_gemTasks.get())
                                                                 : _energyTasks.get();
        if (controller) controller->RegisterTask(&task);
    }
}

DailyQuestsDayData* DailyQuestsService::CurrentDay() {
    // A default record has index 0 and no days, so callers have to expect null.
    if (_save.currentDayIndex < 0 || _save.currentDayIndex >= static_cast<int>(_save.daysCollection.size()))
        return nullptr;
    return &_save.daysCollection[static_cast<size_t>(_save.currentDayIndex)];
}

void DailyQuestsService::ShowDailyQuestsWindow() {
    if (!_d.windows) return;
    task::Forget(_d.windows->OpenFor(DailyQuestsWindowData(_save.currentDayIndex, &_save.daysCollection), "unknown"));
}

void DailyQuestsService::CompleteCurrentDay() {
    // This flag decides what the day's end does: move to the next day, or restart the cycle when
    // it is unset.
    if (DailyQuestsDayData* day = CurrentDay()) day->isCompleted = true;
    CheckRedDot();
}

// Lit while a completed task is unclaimed; with none left, lit only while the completed day's own
// reward is unclaimed. Anything that changes these flags has to call this, since nothing watches
// the record.
void DailyQuestsService::CheckRedDot() {
    const DailyQuestsDayData* day = CurrentDay();
    if (!day) {
        _isRedDotActive.SetValue(false);
        return;
    }
    for (const DailyQuestTaskData& task : day->tasks)
        if (task.isCompleted && !task.isCollected) {
            _isRedDotActive.SetValue(true);
            return;
        }
    _isRedDotActive.SetValue(day->isCompleted && !day->isCollected);
}

} // namespace Orchardy::Scripts::Quests
