/*
 * Runs a seven-day goal cycle on the server clock, holding its record in _state and a copy of the
 * matching table entry in _config, which are read in step by day, task and milestone position.
 * Initialize waits for static data, then for CheckGate unless a loaded record was active, and
 * Activate starts, restarts or continues a week. From there the day timer drives OnDayTimerEnded,
 * which re-arms it through ContinueWeek or RestartWeek. Controllers feed ReportProgress, and
 * ClaimTask turns finished tasks into reward promises; both end by saving. _config must be
 * selected before _state is built or checked against it.
 */
#include "quests/weekly_goals/WeeklyGoalsService.h"

#include "analytics/messages/special_event/WeeklyGoalsStarLostAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsStarReceivedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskCompletedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeService.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "quests/tables/WeeklyGoalsRepository.h"
#include "quests/weekly_goals/IWeeklyGoalsTaskController.h"
#include "quests/weekly_goals/WeeklyGoalsTaskToast.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/toasts/IToastService.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Quests {

namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using Core::DateTime;
using Core::ELoadingState;
using Core::TimeSpan;

namespace {

// Gives the name used in the exception for a duplicate registration; a value outside the
// enumerators falls through to "Unknown".
std::string_view TypeName(EWeeklyGoalsTaskType type) {
    switch (type) {
    case EWeeklyGoalsTaskType::LoginDays: return "LoginDays";
    case EWeeklyGoalsTaskType::CollectCoins: return "CollectCoins";
    case EWeeklyGoalsTaskType::SpendEnergy: return "SpendEnergy";
    case EWeeklyGoalsTaskType::SpendGems: return "SpendGems";
    case EWeeklyGoalsTaskType::TriggerPyro: return "TriggerPyro";
    case EWeeklyGoalsTaskType::CompleteOrders: return "CompleteOrders";
    case EWeeklyGoalsTaskType::MakeMerges: return "MakeMerges";
    case EWeeklyGoalsTaskType::MakePurchases: return "MakePurchases";
    case EWeeklyGoalsTaskType::CollectStickers: return "CollectStickers";
    case EWeeklyGoalsTaskType::CollectGoldenStickers: return "CollectGoldenStickers";
    case EWeeklyGoalsTaskType::Collect1StarStickers: return "Collect1StarStickers";
    case EWeeklyGoalsTaskType::Collect2StarStickers: return "Collect2StarStickers";
    case EWeeklyGoalsTaskType::Collect3StarStickers: return "Collect3StarStickers";
    case EWeeklyGoalsTaskType::Collect4StarStickers: return "Collect4StarStickers";
    case EWeeklyGoalsTaskType::Collect5StarStickers: return "Collect5StarStickers";
    }
    return "Unknown";
}

} // namespace

WeeklyGoalsService::WeeklyGoalsService(Dependencies dependencies)
    : _d(std::move(dependencies)), _timer(_d.loop), _weeklyTimer(_d.loop) {
    // The badge is registered with the active flag's stream, so the service does not have to tell
    // it about activation or shutdown separately.
    if (_d.badges)
        _badge = _d.badges->Register(UI::EBadgeHolderType::OrderPanelWidgets, kWidgetAddress, _isActiveRx.AsObservable(),
                                     kWidgetPriority);
}

// Dispose may already have been called by the owner; its _isDisposed check makes this second call
// a no-op.
WeeklyGoalsService::~WeeklyGoalsService() { Dispose(); }

void WeeklyGoalsService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<WeeklyGoalsService>("WeeklyGoalsService");
}

// ---- calendar ------------------------------------------------------------------

int32_t WeeklyGoalsService::WeekSinceEpoch(DateTime now) {
    // Both sides are whole dates, so the time of day cannot shift the result: nine days after the
    // epoch gives 9 / 7 = week 1.
    const int64_t days = (Core::DateOf(now) - Core::TimeService::epoch()).count() / Core::kDayTicks;
    // Rounded down, also before the epoch.
    return static_cast<int32_t>(days >= 0 ? days / _DAYS_IN_WEEK : -((-days + _DAYS_IN_WEEK - 1) / _DAYS_IN_WEEK));
}

int32_t WeeklyGoalsService::DaysUntilMonday(DateTime now) {
    // Counts Monday as 1: Wednesday (3) gives 5 and Saturday (6) gives 2. Monday itself gives 0,
    // which becomes 7 so that the week timer aims at the next Monday and not at the midnight
    // already passed.
    const int32_t days = (8 - Core::DayOfWeek(now)) % 7;
    return days == 0 ? 7 : days;
}

// Wednesday is 7 - 5 = 2. The result stays within 0 to 6, so it can index the days directly.
int32_t WeeklyGoalsService::TodayDayIndex(DateTime now) { return _DAYS_IN_WEEK - DaysUntilMonday(now); }

// Guards the unchecked indexing in ReportProgress and ClaimTask, which rely on seven days of five
// tasks. Surplus days or tasks pass and are ignored by the loops; the first shortage found is the
// one described.
std::string WeeklyGoalsService::CheckVariant(const WeeklyGoalsConfig& variant) {
    if (variant.days.size() < static_cast<size_t>(_DAYS_IN_WEEK))
        return fmt::format("{} days, {} needed", variant.days.size(), _DAYS_IN_WEEK);
    for (size_t d = 0; d < static_cast<size_t>(_DAYS_IN_WEEK); ++d)
        if (variant.days[d].tasks.size() < static_cast<size_t>(_TASKS_PER_DAY))
            return fmt::format("day {} has {} tasks, {} needed", d, variant.days[d].tasks.size(), _TASKS_PER_DAY);
    if (variant.milestones.empty()) return "no milestone";
    return {};
}

// ---- persistence -----------------------------------------------------------------

void WeeklyGoalsService::LoadSave(const WeeklyGoalsState& save, int) {
    // The flag restored here is what Initialize looks at to skip the gate, so the record has to be
    // loaded before static data is ready. No timer or controller starts until Activate runs.
    _state = save;
    _isActiveRx.SetValue(save.isActive);
}

void WeeklyGoalsService::Save() {
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
}

// ---- activation --------------------------------------------------------------------

void WeeklyGoalsService::Initialize() {
    // The variants are read by position, so nothing starts before the table is there.
    auto afterStaticData = [this] {
        // A week that was active in the saved record resumes without asking the level gate either.
        if (_isActiveRx.Value()) {
            Activate();
            return;
        }
        // Without remote config there is nothing to wait for: CheckGate runs at once with the
        // built-in minimum level.
        if (!_d.remoteConfig) {
            CheckGate();
            return;
        }
        _d.remoteConfig->loadingState()
            .AsObservable()
            .First([](ELoadingState state) { return state == ELoadingState::Loaded; })
            .Subscribe([this](ELoadingState) { CheckGate(); })
            .AddTo(_gate);
    };
    if (!_d.staticData) {
        platform::Log::Error("[WeeklyGoals] no static data; weekly goals stay off");
        return;
    }
    // First lets a single Loaded state through, so a later reload does not activate again. The
    // subscription sits in _gate, which Dispose clears because the callback captures this.
    _d.staticData->loadingState()
        .AsObservable()
        .First([](ELoadingState state) { return state == ELoadingState::Loaded; })
        .Subscribe([afterStaticData](ELoadingState) { afterStaticData(); })
        .AddTo(_gate);
}

void WeeklyGoalsService::CheckGate() {
    // The fallback is true, so a missing key does not switch the feature off.
    if (_d.remoteConfig && !_d.remoteConfig->GetBoolValue(kEnabledKey, true)) {
        platform::Log::Info("[WeeklyGoals] switched off remotely; inactive until the next start");
        return;
    }
    if (!_d.playerProgress) {
        platform::Log::Error("[WeeklyGoals] no player progress to gate weekly goals by level");
        return;
    }
    const int64_t minLevel = _d.remoteConfig ? _d.remoteConfig->GetLongValue(kMinLevelKey, kDefaultMinLevel) : kDefaultMinLevel;
    // The gate is inclusive: with a minimum of 8, level 8 activates immediately, while level 7
    // subscribes below and waits for the first update that reports 8 or more.
    if (_d.playerProgress->playerLevelRx().Value() >= minLevel) {
        Activate();
        return;
    }
    // After the level-complete presentation of the level that reaches the gate.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .First([minLevel](int level) { return level >= minLevel; })
        .Subscribe([this](int) { Activate(); })
        .AddTo(_gate);
}

// Returns a pointer into the static data table, or null when there is no static data or the table
// lookup throws std::logic_error. Callers treat null as zero variants; other exceptions pass
// through.
const std::vector<WeeklyGoalsConfig>* WeeklyGoalsService::Variants() const {
    try {
        return _d.staticData ? &_d.staticData->weeklyGoals().weeksConfig() : nullptr;
    } catch (const std::logic_error& e) {
        platform::Log::Error("[WeeklyGoals] no weekly goals table: {}", e.what());
        return nullptr;
    }
}

// Replaces _config only after the index and the content have passed both checks. On false the
// previous _config stays as it was, so a failed selection does not leave a half-usable week
// behind.
bool WeeklyGoalsService::SelectVariant(int32_t index) {
    const auto* variants = Variants();
    if (!variants || index < 0 || index >= static_cast<int32_t>(variants->size())) {
        Core::DebugExtension::ReportErrorAsException(fmt::format(
            "[WeeklyGoals] week variant {} does not exist ({} variants): weekly goals stay off", index,
            variants ? variants->size() : 0));
        return false;
    }
    const std::string problem = CheckVariant((*variants)[static_cast<size_t>(index)]);
    if (!problem.empty()) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[WeeklyGoals] week variant {} cannot run: {}; weekly goals stay off", index, problem));
        return false;
    }
    // Copied, so the running week does not hold a pointer into the table.
    _config = (*variants)[static_cast<size_t>(index)];
    return true;
}

void WeeklyGoalsService::Activate() {
    // _isRunning makes a repeated call harmless, and _isBroken keeps a refused week from being
    // tried again in this session.
    if (_isBroken || _isDisposed || _isRunning) return;
    const int32_t week = WeekSinceEpoch(Core::ServerTime::UtcNow());
    const bool sameWeek = _state && _state->week == week;
    // The variant this activation runs is checked before the record is touched;
    // a week that cannot run leaves the feature off for the session.
    const auto* variants = Variants();
    const int32_t variantCount = variants ? static_cast<int32_t>(variants->size()) : 0;
    // Within the same week the saved index wins over the formula, because the table may have
    // changed size since. Week 10 with 4 variants gives 2; with 6 it would give 4, and the saved
    // progress would be matched to other tasks.
    const int32_t variant = sameWeek ? _state->variantIndex : VariantForWeek(week, variantCount);
    bool runnable = SelectVariant(variant);
    // FitsVariant compares against _config, so it is asked only after SelectVariant has filled it.
    if (runnable && sameWeek && !FitsVariant(*_state)) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("[WeeklyGoals] the saved week does not fit week variant {}: weekly goals stay off", variant));
        runnable = false;
    }
    if (!runnable) {
        // Only the session flags change. The record keeps its own isActive and is not saved here,
        // so a later start can try again with a repaired table.
        _isBroken = true;
        _isActiveRx.SetValue(false);
        return;
    }
    _isRunning = true;
    // ReportProgress drops reports while this flag is false, so it is raised before controllers
    // are activated. On a first activation its subscribers are notified while _state is still
    // empty.
    _isActiveRx.SetValue(true);
    if (!_state) {
        StartWeek();
        ActivateControllers();
    } else if (!sameWeek) {
        // RestartWeek activates the controllers itself, which is why this branch has no such call.
        RestartWeek();
    } else {
        ContinueWeek();
        ActivateControllers();
    }
}

// Cycles through the table by week and stays non-negative before the epoch: with 4 variants week 9
// gives 1, and week -1 gives (-1 + 4) % 4 = 3. With no variants it returns 0, which SelectVariant
// then refuses.
int32_t WeeklyGoalsService::VariantForWeek(int32_t week, int32_t variantCount) {
    return variantCount > 0 ? ((week % variantCount) + variantCount) % variantCount : 0;
}

// Days and tasks may exceed the needed number, but milestones must match exactly: they are paired
// with the config by position, and the last one decides the star.
bool WeeklyGoalsService::FitsVariant(const WeeklyGoalsState& state) const {
    if (state.days.size() < static_cast<size_t>(_DAYS_IN_WEEK)) return false;
    for (int32_t d = 0; d < _DAYS_IN_WEEK; ++d)
        if (state.days[static_cast<size_t>(d)].tasks.size() < static_cast<size_t>(_TASKS_PER_DAY)) return false;
    return state.milestones.size() == _config.milestones.size();
}

// ---- weeks and days ------------------------------------------------------------------

void WeeklyGoalsService::StartWeek() {
    BuildNewState();
    Save();
    ArmDayTimer();
    ArmWeekTimer();
}

// Controllers are stopped and reset while the old record is still in place and started again once
// the new one exists, so progress they report on activation counts for the new week.
void WeeklyGoalsService::RestartWeek() {
    DeactivateControllers();
    ResetControllers();
    StartWeek();
    ActivateControllers();
}

// Carries the stars over from the finished week. With a last milestone of 100 and 2 stars, 100
// tokens keep both and 90 tokens leave 1. One call takes at most one star, however many weeks went
// by, and the count does not drop below zero. It also publishes the loss, so calling it twice for
// one week would report it twice.
WeeklyGoalsState::StarProgress WeeklyGoalsService::JudgeStars() const {
    WeeklyGoalsState::StarProgress fresh;
    if (!_state) return fresh;
    WeeklyGoalsState::StarProgress stars = _state->stars;
    // Once the chest has been paid the state is no longer InProgress, and the count starts over
    // from the default.
    if (stars.starState != EWeeklyGoalsTaskState::InProgress) return fresh;
    // The finished week is judged by its own variant's final threshold.
    const auto* variants = Variants();
    const int32_t index = _state->variantIndex;
    // A saved index that is no longer in the table counts as a threshold not reached.
    if (variants && index >= 0 && index < static_cast<int32_t>(variants->size())) {
        const auto& milestones = (*variants)[static_cast<size_t>(index)].milestones;
        if (!milestones.empty() && _state->tokenCount >= milestones.back().milestone) return stars;
    }
    if (stars.starCount > 0) {
        stars.starCount -= 1;
        if (_d.broker) _d.broker->Publish(Messages::WeeklyGoalsStarLostAnalyticMessage(index, stars.starCount));
    }
    return stars;
}

void WeeklyGoalsService::BuildNewState() {
    // Finished tasks left unclaimed in the old week lapse with it.
    _tasksToClaim.SetValue(0);
    const DateTime now = Core::ServerTime::UtcNow();
    const int32_t week = WeekSinceEpoch(now);
    const auto* variants = Variants();
    const int32_t variant = VariantForWeek(week, variants ? static_cast<int32_t>(variants->size()) : 0);
    SelectVariant(variant);
    const int32_t today = TodayDayIndex(now);

    WeeklyGoalsState state;
    state.isActive = true;
    state.variantIndex = variant;
    state.week = week;
    state.newestDay = today;
    state.tokenCount = 0;
    // Has to run while _state still holds the finished week; after the assignment at the end it
    // would judge the new, empty one.
    state.stars = JudgeStars();
    for (int32_t d = 0; d < _DAYS_IN_WEEK; ++d) {
        WeeklyGoalsState::Day day;
        // A week begun on Wednesday (today = 2) has days 0 to 2 ready and days 3 to 6 locked, so a
        // late start does not lose the earlier days.
        day.dayState = d <= today ? EWeeklyGoalsDayState::ReadyToUnlock : EWeeklyGoalsDayState::Locked;
        day.tasks.resize(static_cast<size_t>(_TASKS_PER_DAY));
        state.days.push_back(std::move(day));
    }
    // One entry per configured milestone, which is what FitsVariant demands when this record is
    // loaded again.
    state.milestones.resize(_config.milestones.size());
    _state = std::move(state);
}

// Serves both a start in the middle of a week and a midnight within it. It does not save: a record
// stored with an older newestDay is caught up by the same loop next time.
void WeeklyGoalsService::ContinueWeek() {
    const int32_t today = TodayDayIndex(Core::ServerTime::UtcNow());
    // Catches up on days that passed while the game was closed: newestDay 1 and today 4 unlock
    // days 2, 3 and 4.
    for (int32_t d = _state->newestDay + 1; d <= today && d < _DAYS_IN_WEEK; ++d) {
        auto& day = _state->days[static_cast<size_t>(d)];
        // Checking for Locked keeps a day that is already Open from falling back to ReadyToUnlock.
        if (day.dayState == EWeeklyGoalsDayState::Locked) day.dayState = EWeeklyGoalsDayState::ReadyToUnlock;
    }
    _state->newestDay = today;
    ArmDayTimer();
    ArmWeekTimer();
    // Comes after unlocking, because tasks finished while their day was locked become claimable
    // now.
    RecountTasksToClaim();
}

void WeeklyGoalsService::RecountTasksToClaim() {
    int32_t count = 0;
    for (int32_t d = 0; d < _DAYS_IN_WEEK; ++d) {
        const auto& day = _state->days[static_cast<size_t>(d)];
        // Tasks of locked days gather progress too, but they stay out of the count until the day
        // unlocks, as in ReportProgress.
        if (day.dayState == EWeeklyGoalsDayState::Locked) continue;
        for (const auto& task : day.tasks)
            if (task.taskState == EWeeklyGoalsTaskState::Completed) ++count;
    }
    _tasksToClaim.SetValue(count);
}

void WeeklyGoalsService::ArmDayTimer() {
    const DateTime now = Core::ServerTime::UtcNow();
    // Time left until the next midnight: at 21:30 that is 2 hours 30 minutes.
    const TimeSpan due = (Core::DateOf(now) + TimeSpan(Core::kDayTicks)) - now;
    // The old subscription is dropped first, so the handler stays attached once however often the
    // timer is armed. This method also runs from inside that handler, through ContinueWeek or
    // StartWeek.
    _timerEndSubscription.Dispose();
    _timer.Start(due);
    _timerEndSubscription = _timer.onTimerEndRx().Subscribe([this](const rx::Unit&) { OnDayTimerEnded(); });
}

// Nothing in this class subscribes to the end of this timer; it is exposed through weeklyTimer(),
// and the change of week is noticed by the day timer. On Wednesday at 12:00 it is set to 5 days
// less 12 hours, or 4 days 12 hours.
void WeeklyGoalsService::ArmWeekTimer() {
    const DateTime now = Core::ServerTime::UtcNow();
    const TimeSpan due = (Core::DateOf(now) + TimeSpan(Core::kDayTicks * DaysUntilMonday(now))) - now;
    _weeklyTimer.Start(due);
}

void WeeklyGoalsService::OnDayTimerEnded() {
    if (!_state) return;
    // The week number is compared, not the weekday, so a timer that ends late, even several days
    // on, still takes the right branch.
    if (WeekSinceEpoch(Core::ServerTime::UtcNow()) == _state->week) {
        ContinueWeek();
        // Sent after ContinueWeek, so subscribers find the day unlocked and the claim count
        // updated.
        _onDayAdvancedRx.OnNext(rx::Unit{});
        return;
    }
    const auto* variants = Variants();
    const int32_t week = WeekSinceEpoch(Core::ServerTime::UtcNow());
    // Tested before RestartWeek touches anything, because BuildNewState would overwrite the
    // finished week and might take a star.
    if (!SelectVariant(VariantForWeek(week, variants ? static_cast<int32_t>(variants->size()) : 0))) {
        // The new week's variant cannot run: off for the session, the old record kept.
        _isBroken = true;
        DeactivateControllers();
        _timerEndSubscription.Dispose();
        _timer.Stop(false);
        _weeklyTimer.Stop(false);
        _isActiveRx.SetValue(false);
        return;
    }
    RestartWeek();
    _onWeekAdvancedRx.OnNext(rx::Unit{});
}

// ---- progress and claims -------------------------------------------------------------

void WeeklyGoalsService::ReportProgress(EWeeklyGoalsTaskType type, int32_t value) {
    if (!_state || !_isActiveRx.Value()) return;
    int32_t count = 0;
    int32_t lastAchievedGoal = 0;
    for (int32_t d = 0; d < _DAYS_IN_WEEK; ++d) {
        auto& day = _state->days[static_cast<size_t>(d)];
        const auto& dayConfig = _config.days[static_cast<size_t>(d)];
        for (int32_t t = 0; t < _TASKS_PER_DAY; ++t) {
            const auto& taskConfig = dayConfig.tasks[static_cast<size_t>(t)];
            if (taskConfig.type != type) continue;
            auto& task = day.tasks[static_cast<size_t>(t)];
            if (task.taskState != EWeeklyGoalsTaskState::InProgress) {
                // Remembers the goal of the closest earlier finished task of this type in day and
                // task order. If a task with goal 10 was done before and one with goal 25
                // completes now, the toast receives 10.
                lastAchievedGoal = taskConfig.goal;
                continue;
            }
            // The sum is not cut at the goal: 8 of 10 plus 5 is stored as 13. After completion the
            // state check above stops further additions.
            task.taskProgress += value;
            if (task.taskProgress < taskConfig.goal) continue;
            task.taskState = EWeeklyGoalsTaskState::Completed;
            if (_d.broker)
                _d.broker->Publish(Messages::WeeklyGoalsTaskCompletedAnalyticMessage(_state->variantIndex, d, t, day.dayState));
            // The analytics message has gone out, but a locked day's task gets no toast and no
            // count; RecountTasksToClaim picks it up when the day unlocks.
            if (day.dayState == EWeeklyGoalsDayState::Locked) continue;
            // The toast gets a weak reference, so a waiting toast does not keep the service alive.
            // It is usable only if the service is owned by a shared_ptr.
            if (_d.toasts) _d.toasts->Show(std::make_shared<WeeklyGoalsTaskToast>(weak_from_this(), d, t, lastAchievedGoal));
            ++count;
        }
    }
    // Set once after the loops, so subscribers see one change even if several tasks finish. The
    // notification and the save follow even when no task matched.
    _tasksToClaim.SetValue(_tasksToClaim.Value() + count);
    _onTaskProgressChangedRx.OnNext(rx::Unit{});
    Save();
}

// Pays a task and everything its tokens trigger: milestones, a star and possibly the chest. The
// batch carries the promises from Register; an index out of range returns it with the indices but
// no promises.
WeeklyGoalsRewardsBatch WeeklyGoalsService::ClaimTask(int32_t dayIndex, int32_t taskIndex) {
    WeeklyGoalsRewardsBatch batch;
    batch.dayIndex = dayIndex;
    batch.taskIndex = taskIndex;
    if (!_state || dayIndex < 0 || dayIndex >= _DAYS_IN_WEEK || taskIndex < 0 || taskIndex >= _TASKS_PER_DAY) {
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("Trying to claim task that does not exist. Day: {}, Task: {}", dayIndex, taskIndex));
        return batch;
    }
    auto& task = _state->days[static_cast<size_t>(dayIndex)].tasks[static_cast<size_t>(taskIndex)];
    const auto& taskConfig = _config.days[static_cast<size_t>(dayIndex)].tasks[static_cast<size_t>(taskIndex)];
    // The views only offer completed tasks; a stray claim is reported and still paid.
    if (task.taskState != EWeeklyGoalsTaskState::Completed)
        Core::DebugExtension::ReportErrorAsException(
            fmt::format("Trying to claim task that is not completed. Day: {}, Task: {}", dayIndex, taskIndex));
    _state->tokenCount += taskConfig.tokens;
    if (taskConfig.reward && _d.rewards) batch.taskRewardPromise = _d.rewards->Register(*taskConfig.reward);

    bool finalReached = false;
    // One claim can cross several thresholds: 8 tokens plus 15 make 23, which completes milestones
    // at 10 and 20 together. Those already claimed are skipped, so they are not paid twice.
    for (size_t m = 0; m < _state->milestones.size() && m < _config.milestones.size(); ++m) {
        auto& milestone = _state->milestones[m];
        const auto& milestoneConfig = _config.milestones[m];
        if (milestone.milestoneState != EWeeklyGoalsTaskState::InProgress || milestoneConfig.milestone > _state->tokenCount)
            continue;
        milestone.milestoneState = EWeeklyGoalsTaskState::Completed;
        if (milestoneConfig.reward && _d.rewards)
            batch.milestoneRewardPromises[static_cast<int32_t>(m)] = _d.rewards->Register(*milestoneConfig.reward);
        // The last milestone leaves InProgress here, so a star is earned at most once a week.
        if (m + 1 == _config.milestones.size()) finalReached = true;
    }
    if (finalReached) {
        auto& stars = _state->stars;
        // Going from 2 to 3 stars pays the chest. The InProgress check below keeps it from being
        // paid again while the count stays capped at 3.
        stars.starCount = std::min(stars.starCount + 1, 3);
        if (stars.starState == EWeeklyGoalsTaskState::InProgress && stars.starCount >= 3) {
            stars.starState = EWeeklyGoalsTaskState::Completed;
            if (_d.rewards) batch.starChestPromise = _d.rewards->Register(_config.starsReward);
        }
        if (_d.broker)
            _d.broker->Publish(Messages::WeeklyGoalsStarReceivedAnalyticMessage(_state->variantIndex, stars.starCount));
    }
    task.taskState = EWeeklyGoalsTaskState::Claimed;
    // Clamped at zero because a stray claim was not part of the count.
    _tasksToClaim.SetValue(std::max(0, _tasksToClaim.Value() - 1));
    // Completed lasts only within this call for milestones and stars: it becomes Claimed before
    // the save, so a reload does not find them pending.
    for (auto& milestone : _state->milestones)
        if (milestone.milestoneState == EWeeklyGoalsTaskState::Completed) milestone.milestoneState = EWeeklyGoalsTaskState::Claimed;
    if (_state->stars.starState == EWeeklyGoalsTaskState::Completed) _state->stars.starState = EWeeklyGoalsTaskState::Claimed;
    Save();
    return batch;
}

// Moves a day from ReadyToUnlock to Open. A locked or already open day is left alone without a
// save, so repeated calls are harmless.
void WeeklyGoalsService::MarkDayAsOpen(int32_t dayIndex) {
    if (!_state || dayIndex < 0 || dayIndex >= static_cast<int32_t>(_state->days.size())) return;
    auto& day = _state->days[static_cast<size_t>(dayIndex)];
    if (day.dayState != EWeeklyGoalsDayState::ReadyToUnlock) return;
    day.dayState = EWeeklyGoalsDayState::Open;
    Save();
}

// ---- controllers -----------------------------------------------------------------------

void WeeklyGoalsService::RegisterTaskController(EWeeklyGoalsTaskType type, IWeeklyGoalsTaskController* controller) {
    for (const auto& entry : _controllers)
        if (entry.first == type)
            throw std::logic_error(fmt::format("Task controller for type {} is already registered.", TypeName(type)));
    _controllers.emplace_back(type, controller);
    // A controller that arrives after activation would otherwise miss ActivateControllers.
    if (_isActiveRx.Value() && controller) controller->Activate();
}

// Removes the entry without calling Deactivate; an unknown type changes nothing.
void WeeklyGoalsService::DeregisterTaskController(EWeeklyGoalsTaskType type) {
    std::erase_if(_controllers, [type](const auto& entry) { return entry.first == type; });
}

// Copies first: a controller may deregister another from inside its hook.
void WeeklyGoalsService::ActivateControllers() {
    auto controllers = _controllers;
    for (const auto& [type, controller] : controllers)
        if (controller) controller->Activate();
}

void WeeklyGoalsService::DeactivateControllers() {
    auto controllers = _controllers;
    for (const auto& [type, controller] : controllers)
        if (controller) controller->Deactivate();
}

void WeeklyGoalsService::ResetControllers() {
    auto controllers = _controllers;
    for (const auto& [type, controller] : controllers)
        if (controller) controller->Reset();
}

void WeeklyGoalsService::Dispose() {
    if (_isDisposed) return;
    // Set before the hooks run, so a controller that calls back into Dispose returns at once and a
    // late Activate is refused.
    _isDisposed = true;
    DeactivateControllers();
    _timerEndSubscription.Dispose();
    // Ends the waits for static data, remote config and the player level, whose callbacks use
    // this.
    _gate.Dispose();
    _badge.Dispose();
    _timer.Dispose();
    _weeklyTimer.Dispose();
}

} // namespace Orchardy::Scripts::Quests
