/*
 * Turns broker messages and app pauses into named analytics events. The constructor subscribes at
 * once, so messages can come in before the save is loaded or analytics is ready. Handlers
 * registered through the on helper build their parameters and call Track straight away, while the
 * app-loaded and mandatory-update messages start coroutines that poll until they can send.
 * Whatever the route, an event leaves through Track. The saved record holds the game's start date,
 * which LoadSave or LoadDefaults must set before app_loaded can go out, and _alive ties the
 * coroutines to this object's lifetime.
 */
#include "analytics/reporters/GlobalAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/messages/AccountDeletionAnalyticMessage.h"
#include "analytics/messages/AppLoadedAnalyticMessage.h"
#include "analytics/messages/CloudSaveBootAnalyticMessage.h"
#include "analytics/messages/CloudSaveUploadRejectedAnalyticMessage.h"
#include "analytics/messages/CloudSaveChoiceAnalyticMessage.h"
#include "analytics/messages/HardResetActivatedAnalyticMessage.h"
#include "analytics/messages/HardResetRewardsGrantedAnalyticMessage.h"
#include "analytics/messages/HowToOpenedAnalyticMessage.h"
#include "analytics/messages/MandatoryUpdateShownAnalyticMessage.h"
#include "analytics/messages/ProfileAvatarChangedAnalyticMessage.h"
#include "analytics/messages/ProfileNameChangedAnalyticMessage.h"
#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "analytics/messages/RateUsContactClickedAnalyticMessage.h"
#include "analytics/messages/RateUsShownAnalyticMessage.h"
#include "analytics/messages/RateUsSubmittedAnalyticMessage.h"
#include "analytics/messages/WelcomeBackBonusClaimedAnalyticMessage.h"
#include "analytics/messages/WindowClosedAnalyticMessage.h"
#include "analytics/messages/WindowOpenedAnalyticMessage.h"
#include "analytics/reporters/INotificationLaunchState.h"
#include "analytics/reporters/IPlayerProgressDay.h"
#include "analytics/service/IAnalyticService.h"
#include "core/loading/ILoading.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/ServerTime.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/Observable.h"
#include "platform/task/Forget.h"
#include "platform/task/Waits.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Analytics {

using namespace AnalyticMessages::Global;

void GlobalAnalyticReporter::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<GlobalAnalyticReporter>("GlobalAnalyticReporter");
}

// _loop and _broker read _deps and not the parameter, which has been moved from by then; this
// needs _deps to be declared before them in the class. With no loop given, the current FrameLoop
// is taken.
GlobalAnalyticReporter::GlobalAnalyticReporter(Dependencies dependencies)
    : _deps(std::move(dependencies)),
      _loop(_deps.loop ? _deps.loop : platform::FrameLoop::Current()),
      _broker(RequiredBroker(_deps.broker, "GlobalAnalyticReporter")) {
    SetupAppCycleSubscriptions();
    SubscribeToAnalyticsMessages();
}

// Both start-up coroutines hold a bare pointer to this object and pass this token to their Delay,
// so it's cancelled here to end their waits.
GlobalAnalyticReporter::~GlobalAnalyticReporter() { _alive.Cancel(); }

// Replaces the whole record whatever the save version is. Filling _record also removes one of the
// two conditions that hold back app_loaded.
void GlobalAnalyticReporter::LoadSave(const SaveData& save, int saveVersion) {
    (void)saveVersion;
    _record = save;
}

// A new player's start date is the server time now, so days_playing counts from 0.
void GlobalAnalyticReporter::LoadDefaults() { _record = SaveData{Core::ServerTime::UtcNow()}; }

// Keeps two decimals: 1.239 becomes 123.9, then 124, then 1.24. A tie goes to the even neighbour,
// so 0.125 gives 0.12 and 0.375 gives 0.38.
double GlobalAnalyticReporter::RoundRatio(double value) {
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return std::nearbyint(value * 100.0) / 100.0;
}

void GlobalAnalyticReporter::Track(const char* eventName, AnalyticEventParams params) {
    // Without a service the event is logged and dropped; nothing queues it for a later try.
    if (!_deps.analytics) {
        platform::Log::Error("[GlobalAnalyticReporter] no analytics service; '{}' not sent", eventName);
        return;
    }
    _deps.analytics->TrackEvent(eventName, std::move(params), EAnalyticSenderType::All);
}

void GlobalAnalyticReporter::SetupAppCycleSubscriptions() {
    if (!_loop) {
        platform::Log::Warning("[GlobalAnalyticReporter] no frame loop: background events are not reported");
        return;
    }
    // Runs on both edges: a pause stores the time and reports it, and a resume measures from that
    // stored time.
    _pauseHandle = _loop->OnPause([this](bool paused) {
        if (paused) {
            // The device clock on purpose: the time away as the player lived it.
            _lastPauseTime = Core::ServerTime::DeviceUtcNow();
            Track("app_in_background", {});
            return;
        }
        AnalyticEventParams params;
        // A resume with no pause seen before it is still reported, but without a duration. The
        // device clock can be set back while the app is away, so the result is held at 0: 90
        // seconds away gives 90, while a clock now 60 seconds behind the pause gives 0 and not
        // -60.
        if (!_lastPauseTime.IsZero())
            params.Set("duration", std::max(0.0, Core::TotalSeconds(Core::ServerTime::DeviceUtcNow() - _lastPauseTime)));
        Track("app_out_background", std::move(params));
    });
}

void GlobalAnalyticReporter::SubscribeToAnalyticsMessages() {
    // T is deduced from the handler's parameter, so the handler's signature alone decides which
    // message it receives. A handler passed here must take one const reference, return void and
    // not be overloaded, or the deduction fails.
    auto on = [this]<class T>(void (GlobalAnalyticReporter::*handler)(const T&)) {
        _broker.Receive<T>().Subscribe([this, handler](const T& m) { (this->*handler)(m); }).AddTo(_subscriptions);
    };
    // Subscribed by hand because the report has to wait. The fields are copied into the
    // coroutine's own parameters, since m is a reference that need not outlive this callback.
    _broker.Receive<AppLoadedAnalyticMessage>()
        .Subscribe([this](const AppLoadedAnalyticMessage& m) {
            task::Forget(ReportAppLoadedEvent(this, _alive.Token(), m.duration(), m.gateWait()));
        })
        .AddTo(_subscriptions);
    _broker.Receive<MandatoryUpdateShownAnalyticMessage>()
        .Subscribe([this](const MandatoryUpdateShownAnalyticMessage& m) {
            task::Forget(ReportMandatoryUpdateShownEvent(this, _alive.Token(), m.buildVersion(), m.minVersion()));
        })
        .AddTo(_subscriptions);
    // From here on the events are sent as their message arrives, with no check that the save or
    // analytics has loaded.
    on(&GlobalAnalyticReporter::ReportPushNotificationClickedEvent);
    on(&GlobalAnalyticReporter::ReportWindowOpenedEvent);
    on(&GlobalAnalyticReporter::ReportWindowClosedEvent);
    on(&GlobalAnalyticReporter::ReportHowToOpenedEvent);
    on(&GlobalAnalyticReporter::ReportProfileAvatarChangedEvent);
    on(&GlobalAnalyticReporter::ReportProfileNameChangedEvent);
    on(&GlobalAnalyticReporter::ReportHardResetActivatedEvent);
    on(&GlobalAnalyticReporter::ReportHardResetRewardsGrantedEvent);
    on(&GlobalAnalyticReporter::ReportAccountDeletionEvent);
    on(&GlobalAnalyticReporter::ReportCloudSaveBootEvent);
    on(&GlobalAnalyticReporter::ReportCloudSaveUploadRejectedEvent);
    on(&GlobalAnalyticReporter::ReportCloudSaveChoiceEvent);
    on(&GlobalAnalyticReporter::ReportWelcomeBackBonusClaimedEvent);
    on(&GlobalAnalyticReporter::ReportRateUsShownEvent);
    on(&GlobalAnalyticReporter::ReportRateUsSubmittedEvent);
    on(&GlobalAnalyticReporter::ReportRateUsContactClickedEvent);
}

// Without a loading dependency this stays false, so the two start-up coroutines keep waiting and
// send nothing.
bool GlobalAnalyticReporter::IsAnalyticsLoaded() const {
    return _deps.analyticsLoading && _deps.analyticsLoading->loadingState().Value() == Core::ELoadingState::Loaded;
}

// ---- Start-up events ------------------------------------------------------

task::Task<void> GlobalAnalyticReporter::ReportAppLoadedEvent(GlobalAnalyticReporter* self, task::CancellationToken alive,
                                                              double duration, double gateWait) {
    // The record is awaited as well as analytics because _daysFromGameStarted dereferences it.
    // Both are tested again after each delay, so they may become ready in either order.
    while (!self->_record || !self->IsAnalyticsLoaded())
        co_await task::Delay(_WAIT_POLL_MS, alive, task::DelayType::Realtime, self->_loop);
    AnalyticEventParams params;
    params.Set("duration", RoundRatio(duration));
    params.Set("gate_wait", RoundRatio(gateWait));
    params.Set("days_playing", int32_t{self->_daysFromGameStarted()});
    params.Set("source", self->GetAppOpenSource());
    // Null when there is no progress dependency or when it has no current day.
    params.SetNullable("story_day", self->_deps.progress ? self->_deps.progress->currentDay() : std::nullopt);
    self->Track("app_loaded", std::move(params));
    // Sent from here, after the wait, so time_skew follows app_loaded and needs no polling of its
    // own.
    self->ReportTimeSkew();
}

void GlobalAnalyticReporter::ReportTimeSkew() {
    const std::optional<Core::TimeSpan> skew = Core::ServerTime::skewAtFirstAnchor();
    AnalyticEventParams params;
    // With no skew known, anchored is false and the bucket is "none", so the event is sent either
    // way and the two cases stay apart.
    params.Set("anchored", skew.has_value());
    params.Set("bucket", skew ? Core::ServerTime::SkewBucket(*skew) : std::string("none"));
    Track("time_skew", std::move(params));
}

task::Task<void> GlobalAnalyticReporter::ReportMandatoryUpdateShownEvent(GlobalAnalyticReporter* self,
                                                                         task::CancellationToken alive,
                                                                         std::string buildVersion, std::string minVersion) {
    // Uses nothing from the save, so unlike app_loaded it waits for analytics alone and can be
    // sent while _record is still empty.
    while (!self->IsAnalyticsLoaded())
        co_await task::Delay(_WAIT_POLL_MS, alive, task::DelayType::Realtime, self->_loop);
    AnalyticEventParams params;
    params.Set("build_version", std::move(buildVersion));
    params.Set("min_version", std::move(minVersion));
    self->Track("mandatory_update_shown", std::move(params));
}

// Counts full days elapsed, not calendar dates, and drops the remainder: 23 hours give 0 and 47
// hours give 1. _record must be set before the call.
int GlobalAnalyticReporter::_daysFromGameStarted() const {
    const Core::TimeSpan played = Core::ServerTime::UtcNow() - _record->GameStartedDate;
    return static_cast<int>(played.count() / Core::kDayTicks);
}

std::string GlobalAnalyticReporter::GetAppOpenSource() const {
    // The order sets the priority: a remote push wins over a local one, and either wins over a
    // launch URL. A missing push dependency is skipped, and "app_icon" is what remains when
    // nothing else matched.
    if (_deps.remotePush && _deps.remotePush->IsAppOpenedFromNotification()) return "push_notification_remote";
    if (_deps.localPush && _deps.localPush->IsAppOpenedFromNotification()) return "push_notification_local";
    return _deps.launchUrl.empty() ? "app_icon" : "deep_link";
}

// ---- Message handlers -----------------------------------------------------

void GlobalAnalyticReporter::ReportAccountDeletionEvent(const AccountDeletionAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("step", m.step());
    // A null or empty source is left out of the event, so the key appears only with text in it.
    if (m.source() && !m.source()->empty()) params.Set("source", *m.source());
    Track("account_deletion", std::move(params));
}

void GlobalAnalyticReporter::ReportCloudSaveBootEvent(const CloudSaveBootAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("outcome", m.outcome());
    params.Set("other_player", m.otherPlayer());
    Track("cloud_save_boot", std::move(params));
}

void GlobalAnalyticReporter::ReportCloudSaveUploadRejectedEvent(const CloudSaveUploadRejectedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("outcome", m.outcome());
    // A reason without a name is sent as its number, so the field isn't blank: a nameless value 7
    // goes out as "7".
    const std::string_view name = Core::ToString(m.reason());
    params.Set("reason", name.empty() ? std::to_string(static_cast<int>(m.reason())) : std::string(name));
    Track("cloud_save_upload_rejected", std::move(params));
}

void GlobalAnalyticReporter::ReportCloudSaveChoiceEvent(const CloudSaveChoiceAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("choice", m.choice());
    params.Set("how", m.how());
    params.Set("origin", m.origin());
    params.Set("device", m.device());
    params.Set("cloud", m.cloud());
    Track("cloud_save_choice", std::move(params));
}

void GlobalAnalyticReporter::ReportHardResetActivatedEvent(const HardResetActivatedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("level", m.level());
    Track("hard_reset_activated", std::move(params));
}

void GlobalAnalyticReporter::ReportHardResetRewardsGrantedEvent(const HardResetRewardsGrantedAnalyticMessage&) {
    Track("hard_reset_rewards_granted", {});
}

void GlobalAnalyticReporter::ReportHowToOpenedEvent(const HowToOpenedAnalyticMessage& m) {
    AnalyticEventParams params;
    // Here "name" is the popup and the window goes under "window_name", whereas in the window
    // events "name" is the window itself.
    params.Set("name", m.popupName());
    params.Set("window_name", m.windowName());
    params.Set("source", m.source());
    Track("how_to_view_opened", std::move(params));
}

void GlobalAnalyticReporter::ReportProfileAvatarChangedEvent(const ProfileAvatarChangedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("avatar_id", m.avatarId());
    Track("profile_avatar_changed", std::move(params));
}

// The player's name stays on the device: the event says only that it changed.
void GlobalAnalyticReporter::ReportProfileNameChangedEvent(const ProfileNameChangedAnalyticMessage&) {
    Track("profile_name_changed", {});
}

void GlobalAnalyticReporter::ReportPushNotificationClickedEvent(const PushNotificationClickedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("type", m.type());
    params.Set("title", m.title());
    params.Set("is_local", m.isLocal());
    Track("push_notification_clicked", std::move(params));
}

void GlobalAnalyticReporter::ReportRateUsContactClickedEvent(const RateUsContactClickedAnalyticMessage&) {
    Track("rate_us_contact_clicked", {});
}

void GlobalAnalyticReporter::ReportRateUsShownEvent(const RateUsShownAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("show_number", m.showNumber());
    Track("rate_us_shown", std::move(params));
}

void GlobalAnalyticReporter::ReportRateUsSubmittedEvent(const RateUsSubmittedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("stars", m.stars());
    Track("rate_us_submitted", std::move(params));
}

void GlobalAnalyticReporter::ReportWelcomeBackBonusClaimedEvent(const WelcomeBackBonusClaimedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("tier", m.tier());
    params.Set("days_away", m.daysAway());
    Track("welcome_back_bonus_claimed", std::move(params));
}

void GlobalAnalyticReporter::ReportWindowClosedEvent(const WindowClosedAnalyticMessage& m) {
    AnalyticEventParams params;
    // Same two keys as window_opened, so the two events can be compared by window and source; a
    // key renamed in one should be renamed in both.
    params.Set("name", m.windowName());
    params.Set("source", m.source());
    Track("window_closed", std::move(params));
}

void GlobalAnalyticReporter::ReportWindowOpenedEvent(const WindowOpenedAnalyticMessage& m) {
    AnalyticEventParams params;
    params.Set("name", m.windowName());
    params.Set("source", m.source());
    Track("window_opened", std::move(params));
}

} // namespace Orchardy::Scripts::Analytics
