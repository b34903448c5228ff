/*
 * Decides when login rewards start for a player, moves the seven-day row and the milestone count,
 * and pays claims. Initialize loads the table, then either listens to login reports at once or
 * waits for remote config and level before Activate. Each report goes through ProcessLoginReport,
 * which updates the row once per UTC date and then refreshes the open window or queues a new one
 * while today is unclaimed. ClaimToday registers the rewards and saves. The saved state must be
 * loaded before Initialize, which picks its path by the active flag.
 */
#include "quests/login_rewards/LoginRewardsService.h"

#include "quests/login_rewards/LoginRewardsWindowData.h"
#include "quests/tables/LoginRewardsRepository.h"

#include "core/login/ILoginService.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "story/tutorial/ITutorialService.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/EWindowState.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Quests {

namespace {

constexpr int64_t kTicksPerDay = Core::DateTime::kTicksPerSecond * 60 * 60 * 24;

// Cuts the time of day off by dropping the remainder of a whole day's ticks: 18:30 and 23:59 of
// one UTC day both give its 00:00, so dates compare with ==.
Core::DateTime UtcDateOf(Core::DateTime time) { return Core::DateTime::Utc(time.ticks - time.ticks % kTicksPerDay); }

// The key under which the window service lists this window among the open ones.
std::type_index WindowType() { return Core::WindowKey<LoginRewardsWindowData>(); }

} // namespace

LoginRewardsService::LoginRewardsService(Dependencies dependencies) : _d(std::move(dependencies)) {}

// Ends the subscriptions before the members go, since their callbacks hold a bare this. Dispose
// may already have run by then.
LoginRewardsService::~LoginRewardsService() {
    *_alive = false;
    Dispose();
}

void LoginRewardsService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<LoginRewardsService>("LoginRewardsService");
}

// The reactive flag is the live one, so it is copied into the record before saving.
std::optional<LoginRewardsSaveData> LoginRewardsService::GetSave() {
    _save.isActive = _isActiveRx.Value();
    return _save;
}

// Fills the record before the flag is published, so an observer of the flag already reads the
// loaded days. The version is ignored, as absent fields fall back to defaults on reading.
void LoginRewardsService::LoadSave(const LoginRewardsSaveData& save, int) {
    _save = save;
    _isActiveRx.SetValue(_save.isActive);
}

void LoginRewardsService::LoadDefaults() {
    _save = {};
    _isActiveRx.SetValue(false);
}

void LoginRewardsService::Initialize() {
    try {
        // A missing table leaves the config empty, which the size check below turns into an early
        // return.
        if (_d.staticData) _config = _d.staticData->loginRewards().loginRewardsConfig();
    } catch (const std::logic_error& e) {
        platform::Log::Error("[LoginRewards] no login rewards table: {}", e.what());
    }
    if (_config.days.size() < static_cast<size_t>(_DAYS_IN_WEEK) || _config.milestones.empty()) {
        // A row of seven cards and a final milestone are what the window draws; without them the feature stays off.
        platform::Log::Error("[LoginRewards] the table holds {} days and {} milestones; login rewards stay off",
                             _config.days.size(), _config.milestones.size());
        return;
    }
    // An active player skips the remote switch and the level check for good: turning the switch
    // off later only holds back players not yet activated. The current report is processed too, as
    // it may be the first of a new date.
    if (_isActiveRx.Value()) {
        SubscribeLoginReports(false);
        return;
    }
    if (!_d.remoteConfig) {
        CheckLevel();
        return;
    }
    // The switch and the minimum level are read only once remote values are loaded; earlier reads
    // could decide on the defaults.
    _d.remoteConfig->loadingState()
        .AsObservable()
        .First([](Core::ELoadingState state) { return state == Core::ELoadingState::Loaded; })
        .Subscribe([this](Core::ELoadingState) { CheckLevel(); })
        .AddTo(_gate);
}

void LoginRewardsService::Dispose() {
    // A queued window whose turn comes while the game goes down stays shut.
    *_alive = false;
    _gate.Dispose();
    _disposables.Dispose();
}

// Runs once per start at most. A player already at the level activates now, others on the first
// level-up that reaches it: with a minimum of 7, reaching 6 keeps waiting and reaching 7
// activates.
void LoginRewardsService::CheckLevel() {
    if (_d.remoteConfig && !_d.remoteConfig->GetBoolValue(kEnabledKey, true)) {
        platform::Log::Info("[LoginRewards] switched off remotely; inactive until the next start");
        return;
    }
    if (!_d.playerProgress) {
        platform::Log::Error("[LoginRewards] no player progress to gate login rewards by level");
        return;
    }
    const int64_t minLevel = this->minLevel();
    if (_d.playerProgress->playerLevelRx().Value() >= minLevel) {
        Activate();
        return;
    }
    // The level-complete presentation first; the tutorial after it.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .First([minLevel](int level) { return level >= minLevel; })
        .Subscribe([this](int) { Activate(); })
        .AddTo(_gate);
}

int LoginRewardsService::minLevel() const {
    return static_cast<int>(_d.remoteConfig ? _d.remoteConfig->GetLongValue(kMinLevelKey, kDefaultMinLevel) : kDefaultMinLevel);
}

// The guard keeps a second call from wiping the days already counted. The order matters: the first
// day is set up before reports are listened to, and the tutorial starts last, on a row that is
// ready.
void LoginRewardsService::Activate() {
    if (_isActiveRx.Value()) return;
    _isActiveRx.SetValue(true);
    _save.isActive = true;
    _save.concurrentDays = 0;
    _save.milestoneDays = 0;
    // Stands in for today's report. From a count of 0 with nothing claimed it gives day 1, and
    // isInit keeps the window from being queued beside the tutorial.
    ProcessLoginReport(1, true);
    SubscribeLoginReports(true);
    if (_d.tutorials) _d.tutorials->ActivateTutorial(kTutorialId);
}

void LoginRewardsService::SubscribeLoginReports(bool skipCurrent) {
    if (!_d.login) {
        platform::Log::Error("[LoginRewards] no login service; the row never moves");
        return;
    }
    auto reports = _d.login->daysSinceLastLoginRx().AsObservable();
    // The property replays its current value on subscribing. After Activate that report is already
    // accounted for, and handling it again would queue the window.
    if (skipCurrent) reports = reports.Skip(1);
    reports.Subscribe([this](const int& daysAway) { ProcessLoginReport(daysAway, false); }).AddTo(_disposables);
}

// Moves the row first, so the checks after it see the new date's claim flag. An open window is
// told to redraw rather than opened twice, and one still queued is not queued again.
void LoginRewardsService::ProcessLoginReport(int daysAway, bool isInit) {
    ResolveProgress(daysAway);
    if (isInit || _save.hasClaimedToday) return;
    if (isWindowOpen()) {
        _forceRefreshRx.OnNext(rx::Unit{});
        return;
    }
    if (!_isInQueue) ShowWindowEnqueue("auto");
}

void LoginRewardsService::ResolveProgress(int daysAway) {
    const Core::DateTime today = UtcDateOf(Core::ServerTime::UtcNow());
    // Makes repeated reports on one date harmless: the row moves once, and a claim made today is
    // not reopened.
    if (today == _save.lastProcessedDate) return;
    _save.lastProcessedDate = today;
    // A new date is always at least a day away; a report of less would leave no card to claim.
    daysAway = std::max(daysAway, 1);
    // hasClaimedToday still speaks of the last processed date here, so it must be read before it
    // is cleared below. Claimed on day 3 and back the next day gives 4; day 7 wraps to 1; a missed
    // day or an unclaimed card restarts at 1.
    if (daysAway == 1 && _save.hasClaimedToday)
        _save.concurrentDays = _save.concurrentDays < _DAYS_IN_WEEK ? _save.concurrentDays + 1 : 1;
    else
        _save.concurrentDays = 1;
    _save.hasClaimedToday = false;
    // The full count is cleared on the next date, not at the claim, so the finished track can be
    // shown for the rest of that day. With a last milestone of 30, the count stays 30 until then.
    if (_save.milestoneDays >= FinalMilestone()) _save.milestoneDays = 0;
}

// Takes the last entry as the end of the track, so the table must list milestones in rising order.
int LoginRewardsService::FinalMilestone() const {
    return _config.milestones.empty() ? 0 : _config.milestones.back().milestone;
}

// Pays today's card and, if this claim reaches one, a milestone, then saves. Callers check
// hasClaimed() first, as TriggerClaimInline does, because each call advances the milestone count.
// The promises go to whoever presents the rewards.
LoginRewardsClaim LoginRewardsService::ClaimToday() {
    LoginRewardsClaim claim;
    // Turns day 1 to 7 into index 0 to 6; a count of 0 also gives the first card.
    const int index = std::clamp(_save.concurrentDays, 1, _DAYS_IN_WEEK) - 1;
    if (_d.rewards && static_cast<size_t>(index) < _config.days.size())
        for (const auto& reward : _config.days[static_cast<size_t>(index)].rewards)
            claim.dayPromises.push_back(_d.rewards->Register(reward));
    // Counted before the search, so the tenth claim matches milestone 10. Matching by equality
    // pays a milestone on the claim that reaches it and not on later ones.
    ++_save.milestoneDays;
    const auto milestone = std::find_if(_config.milestones.begin(), _config.milestones.end(),
                                        [this](const LoginRewardsMilestoneData& m) { return m.milestone == _save.milestoneDays; });
    if (_d.rewards && milestone != _config.milestones.end() && !milestone->reward.id().empty())
        claim.milestonePromise = _d.rewards->Register(milestone->reward);
    _save.hasClaimedToday = true;
    // Comes last, so the record holds both the new count and the claimed flag.
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::GrantReward);
    return claim;
}

void LoginRewardsService::ShowWindowEnqueue(const std::string& source) {
    if (!_d.orchestrator || !_d.windows) return;
    _isInQueue = true;
    // The queue may run these callbacks after the service is gone. The shared flag is checked
    // before this is touched, and the window service is held by its own pointer.
    auto alive = _alive;
    auto windows = _d.windows;
    Flow::Events::GameEventActivator open = [this, alive, windows, source]() -> task::Task<void> {
        if (!*alive) return task::CompletedTask();
        // Cleared as the window opens: from here on isWindowOpen answers for it, and a new date
        // leads to a refresh.
        _isInQueue = false;
        return windows->OpenFor(LoginRewardsWindowData{}, source);
    };
    Flow::Events::GameEventActivator settle = [windows]() -> task::Task<void> {
        // The queue presents nothing else until the window has closed.
        if (!windows->openWindowsRx().Contains(WindowType())) return task::CompletedTask();
        return windows->WaitUntilWindowClose(WindowType());
    };
    // A player's tap goes through the ordinary event queue, while the automatic showing is one of
    // the start windows and may be dropped.
    if (source != "auto") {
        _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(open), -1, std::nullopt, std::nullopt,
                                      false, std::move(settle));
        return;
    }
    // Left to the sign on the tower when the start has shown enough: today's
    // claim stays open there, and the next new day queues the window again.
    _d.orchestrator->EnqueueStartWindow(Flow::Events::EStartWindow::LoginRewards, std::move(open), std::move(settle),
                                        [this, alive] {
                                            // Runs when the start window is dropped. If the flag
                                            // stayed set, ProcessLoginReport would never queue the
                                            // window again in this session.
                                            if (*alive) _isInQueue = false;
                                        });
}

// Opens at once, past the queue, and leaves _isInQueue as it is.
task::Task<void> LoginRewardsService::ShowWindowDirect(const std::string& source) {
    if (!_d.windows || isWindowOpen()) return task::CompletedTask();
    return _d.windows->OpenFor(LoginRewardsWindowData{}, source);
}

bool LoginRewardsService::isWindowOpen() const { return _d.windows && _d.windows->openWindowsRx().Contains(WindowType()); }

task::Task<void> LoginRewardsService::TriggerClaimInline() {
    if (_save.hasClaimedToday) return task::CompletedTask();
    Core::EWindowState state = Core::EWindowState::None;
    // Stricter than isWindowOpen, which accepts a listed window in whatever state; here it must
    // have reached Opened.
    if (!_d.windows || !_d.windows->openWindowsRx().TryGet(WindowType(), state) || state != Core::EWindowState::Opened) {
        // Nobody would present the claim or complete it: leave today unclaimed rather than stall the story.
        platform::Log::Error("[LoginRewards] an inline claim needs the login rewards window open; nothing claimed");
        return task::CompletedTask();
    }
    LoginRewardsClaim claim = ClaimToday();
    ClaimRequest request{std::move(claim.dayPromises), std::move(claim.milestonePromise), {}};
    // Taken before the request goes out, so the caller has the task even if a subscriber completes
    // it during OnNext.
    task::Task<void> presented = request.completion.task();
    _claimRequestedRx.OnNext(request);
    return presented;
}

task::Task<void> LoginRewardsService::CloseWindowDirect() {
    if (!isWindowOpen()) return task::CompletedTask();
    // The wait begins before the close is asked for, so a window that closes at once is not
    // missed.
    task::Task<void> closed = _d.windows->WaitUntilWindowClose(WindowType());
    _d.windows->CloseFor<LoginRewardsWindowData>("tutorial");
    return closed;
}

} // namespace Orchardy::Scripts::Quests
