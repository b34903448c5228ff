/*
 * Decides when to ask for a rating and runs the two windows in turn. A level update waits one
 * frame, passes the limits in OnLevel and queues a show; Show records it, opens the rating window
 * and waits for its close. Meanwhile the window calls Submit, which either opens the store page or
 * sets _isContactUsOwed, and Show reads that flag to decide on the contact window. The shared
 * _alive flag lets pending coroutines notice that the service has been destroyed.
 */
#include "shop/rate/RateUsService.h"

#include "shop/rate/RateUsWindowData.h"

#include "analytics/messages/RateUsContactClickedAnalyticMessage.h"
#include "analytics/messages/RateUsShownAnalyticMessage.h"
#include "analytics/messages/RateUsSubmittedAnalyticMessage.h"
#include "cloud/account/StoreListing.h"
#include "cloud/account/SupportContact.h"
#include "core/boot/BootDiagnostics.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::Shop {

namespace Messages = Analytics::AnalyticMessages::Global;

namespace {

// Opens the window and waits for its close; a window that did not open (or
// is already gone when the wait would begin) lets the show go on at once.
task::Task<void> OpenAndWaitClose(std::shared_ptr<Core::IWindowService> windows, std::type_index type,
                                  std::shared_ptr<Core::WindowData> data) {
    task::CancellationTokenSource stop;
    // The wait is obtained before the window opens, so that a close during the opening is not
    // missed.
    task::Task<void> closed = windows->WaitUntilWindowClose(type, stop.Token());
    co_await windows->OpenFor(type, std::move(data), "auto");
    // If the window is not open and the wait has not ended, no close would come to end it, so the
    // token is cancelled. The exception this raises is caught below as a normal finish.
    if (!closed.IsCompleted() && !windows->openWindowsRx().Contains(type)) stop.Cancel();
    try {
        co_await closed;
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

RateUsService::RateUsService(Dependencies dependencies) : _d(std::move(dependencies)) {}

// The flag is cleared before the subscriptions go; coroutines holding their own share of it can
// still read it afterwards.
RateUsService::~RateUsService() {
    *_alive = false;
    Dispose();
}

// Only these three members are saved. The queued and owed flags belong to the current run and
// start as false.
void RateUsService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Auto<RateUsService>("RateUsService")
        .Field("_showCount", &RateUsService::_showCount)
        .Field("_lastShownUtc", &RateUsService::_lastShownUtc)
        .Field("_isSubmitted", &RateUsService::_isSubmitted);
}

// The first show skips the cooldown, as there is no earlier show to measure from. With one show
// made and a cooldown of 7 days, 6 days and 23 hours is refused and exactly 7 days passes. The
// show limit is exclusive: with maxShows 3, a count of 2 may still show and 3 may not.
bool RateUsService::CanShow(bool isEnabled, bool isSubmitted, int level, int minLevel, int showCount, int maxShows,
                            Core::DateTime lastShownUtc, Core::DateTime nowUtc, int cooldownDays) {
    if (!isEnabled || isSubmitted || level < minLevel || showCount >= maxShows) return false;
    if (showCount == 0) return true;
    return nowUtc - lastShownUtc >= Core::TimeSpan(static_cast<int64_t>(cooldownDays) * Core::kDayTicks);
}

void RateUsService::Initialize() {
    if (!_d.playerProgress) return;
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .Subscribe([this, alive = _alive](int level) {
            // The level-up's own window event has just ended; the next frame lets its close settle first.
            Core::DebugExtension::ForgetWithReport(LevelNextFrame(this, alive, level));
        })
        .AddTo(_disposables);
}

void RateUsService::Dispose() { _disposables.Clear(); }

// The configured value is narrowed to int, so it has to fit that range.
int RateUsService::RemoteInt(const char* key, int fallback) const {
    return _d.remoteConfig ? static_cast<int>(_d.remoteConfig->GetLongValue(key, fallback)) : fallback;
}

// Static, so that nothing touches the service after the wait until the flag has been checked. The
// service must still be alive when this is called, because its loop is read before the wait.
task::Task<void> RateUsService::LevelNextFrame(RateUsService* self, std::shared_ptr<bool> alive, int level) {
    co_await task::NextFrame(task::CancellationToken::None(), self->_d.loop);
    if (*alive) self->OnLevel(level);
}

void RateUsService::OnLevel(int level) {
    if (_isQueued || !_d.gameEventsOrchestrator) return;
    // Without remote configuration the feature stays off, whatever the fallback numbers below say.
    const bool enabled = _d.remoteConfig && _d.remoteConfig->GetBoolValue("rate_us_enabled", false);
    if (!CanShow(enabled, _isSubmitted, level, RemoteInt("rate_us_min_level", 3), _showCount, RemoteInt("rate_us_max_shows", 3),
                 _lastShownUtc, Core::ServerTime::UtcNow(), RemoteInt("rate_us_cooldown_days", 7)))
        return;
    // Set before enqueuing, so further level-ups do not queue a second show while this one waits;
    // Show clears it.
    _isQueued = true;
    _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window,
                                            [this, alive = _alive] { return ShowWhileAlive(this, alive); }, -1);
}

// The queue may present the show after the service is gone (a teardown's),
// so the coroutine holds the liveness flag, not the service.
task::Task<void> RateUsService::ShowWhileAlive(RateUsService* self, std::shared_ptr<bool> alive) {
    if (*alive) co_await self->Show();
}

task::Task<void> RateUsService::Show() {
    _isQueued = false;
    _isContactUsOwed = false;
    // The show is counted, dated and saved before the window opens, so quitting while it is open
    // still uses up a show and starts the cooldown. The message carries the raised count: the
    // first show sends 1.
    ++_showCount;
    _lastShownUtc = Core::ServerTime::UtcNow();
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
    if (_d.broker) _d.broker->Publish(Messages::RateUsShownAnalyticMessage{_showCount});
    if (!_d.windowService) co_return;
    // These copies live in the coroutine, so after the wait the flag can be read without touching
    // the service, which may be gone by then.
    auto windows = _d.windowService;
    auto alive = _alive;
    co_await OpenAndWaitClose(windows, Core::WindowKey<RateUsWindowData>(), std::make_shared<RateUsWindowData>());
    if (!*alive || !_isContactUsOwed) co_return;
    _isContactUsOwed = false;
    co_await OpenAndWaitClose(windows, Core::WindowKey<ContactUsWindowData>(), std::make_shared<ContactUsWindowData>());
}

// The submission is saved before the rating is judged, so a low one also ends further asking. With
// the fallback threshold of 5, five stars open the store page, while four leave the contact window
// owed to the waiting Show.
void RateUsService::Submit(int stars) {
    _isSubmitted = true;
    if (_d.saveService) _d.saveService->Save(*this, Core::ESaveLoadReason::None);
    if (_d.broker) _d.broker->Publish(Messages::RateUsSubmittedAnalyticMessage{stars});
    if (stars < RemoteInt("rate_us_store_min_stars", 5)) {
        _isContactUsOwed = true;
        return;
    }
    if (!_d.urlOpener) {
        platform::Log::Error("[RateUs] no way to open the store page");
        return;
    }
    _d.urlOpener->OpenUrl(Cloud::StoreListing::PageUrl());
}

Cloud::ESupportMailOutcome RateUsService::ContactSupport() {
    // Published ahead of the support check, so the click is recorded even when no mail can be
    // opened.
    if (_d.broker) _d.broker->Publish(Messages::RateUsContactClickedAnalyticMessage{});
    if (!_d.support) {
        platform::Log::Error("[RateUs] no support mail to open");
        return Cloud::ESupportMailOutcome::Failed;
    }
    return _d.support->SendFeedback(Core::BootDiagnostics::playerId(), Core::BootDiagnostics::cloudPlayerId());
}

} // namespace Orchardy::Scripts::Shop
