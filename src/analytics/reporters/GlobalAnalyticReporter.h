/*
 * Declares the listener that takes application-wide messages from the broker and passes them to
 * the analytics service as named events with parameters. Most messages have a plain handler that
 * works within the call; app loading and the mandatory update have tasks instead, because these
 * may have to wait for the service's loading. The tasks carry a cancellation token, so a wait can
 * be told that the reporter is going away. The saved first-run record and the time of the last
 * pause are the state kept between messages. The message classes are only forward-declared, so
 * including this header doesn't pull in their definitions.
 */
#pragma once
#include "analytics/reporters/GlobalAnalyticSaveData.h"
#include "analytics/reporters/IGlobalAnalyticReporter.h"
#include "analytics/service/AnalyticEventParams.h"
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {
class AccountDeletionAnalyticMessage;
class AppLoadedAnalyticMessage;
class CloudSaveBootAnalyticMessage;
class CloudSaveUploadRejectedAnalyticMessage;
class CloudSaveChoiceAnalyticMessage;
class HardResetActivatedAnalyticMessage;
class HardResetRewardsGrantedAnalyticMessage;
class HowToOpenedAnalyticMessage;
class MandatoryUpdateShownAnalyticMessage;
class ProfileAvatarChangedAnalyticMessage;
class ProfileNameChangedAnalyticMessage;
class PushNotificationClickedAnalyticMessage;
class RateUsContactClickedAnalyticMessage;
class RateUsShownAnalyticMessage;
class RateUsSubmittedAnalyticMessage;
class WelcomeBackBonusClaimedAnalyticMessage;
class WindowClosedAnalyticMessage;
class WindowOpenedAnalyticMessage;
} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global

namespace Orchardy::Scripts::Analytics {

class IAnalyticService;
class ILocalPushNotificationService;
class IRemotePushNotificationService;
class IPlayerProgressDay;

// Reports what happens to the application as a whole: start-up, pauses and
// resumes, the clock's skew, windows, how-to screens, profile changes,
// notifications opened, hard reset, account deletion, cloud-save outcomes,
// the welcome-back bonus and the rate prompt. Subscribed from construction
// on; saved as "GlobalAnalyticReporter" (the date of the first run).
class GlobalAnalyticReporter final : public IGlobalAnalyticReporter,
                                     public Core::ManualPersistent<GlobalAnalyticSaveData> {
public:
    using Interfaces = di::Interfaces<IGlobalAnalyticReporter>;
    using SaveData = GlobalAnalyticSaveData;

    static constexpr int _WAIT_POLL_MS = 100;

    // Stored whole in the reporter. The shared pointers keep the services alive for as long as it
    // lives, while the loop and the broker are raw pointers that it doesn't own and that must
    // outlive it.
    struct Dependencies {
        std::shared_ptr<IAnalyticService> analytics;
        // The analytics service's loading; the two start-up events wait for it.
        std::shared_ptr<Core::ILoading> analyticsLoading;
        std::shared_ptr<ILocalPushNotificationService> localPush;
        std::shared_ptr<IRemotePushNotificationService> remotePush;
        std::shared_ptr<IPlayerProgressDay> progress;
        // The URL the app was launched with; empty when started from its icon.
        std::string launchUrl;
        platform::FrameLoop* loop = nullptr;   // current loop when null
        rx::MessageBroker* broker = nullptr;   // the game's; required
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit GlobalAnalyticReporter(Dependencies dependencies);
    ~GlobalAnalyticReporter() override;
    // The tasks below hold this object's address, so it must stay where it was built. Declaring
    // the copy operations also keeps the compiler from generating moves.
    GlobalAnalyticReporter(const GlobalAnalyticReporter&) = delete;
    GlobalAnalyticReporter& operator=(const GlobalAnalyticReporter&) = delete;

    std::optional<SaveData> GetSave() override { return _record; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // Two decimals, exact halves to the even neighbour (0.125 gives 0.12).
    static double RoundRatio(double value);

private:
    void SetupAppCycleSubscriptions();
    void SubscribeToAnalyticsMessages();
    // Takes the parameters by value so that a caller can move a finished set in.
    void Track(const char* eventName, AnalyticEventParams params);

    // Static, with the reporter passed as a raw pointer that doesn't keep it alive. The token is
    // passed by value and so can still be asked after the reporter is gone; after a wait, self may
    // be followed only while the token isn't cancelled.
    static task::Task<void> ReportAppLoadedEvent(GlobalAnalyticReporter* self, task::CancellationToken alive,
                                                 double duration, double gateWait);
    // Takes the two versions as strings of its own rather than the message, since a reference to
    // the message might not outlive the wait.
    static task::Task<void> ReportMandatoryUpdateShownEvent(GlobalAnalyticReporter* self, task::CancellationToken alive,
                                                            std::string buildVersion, std::string minVersion);
    bool IsAnalyticsLoaded() const;
    void ReportTimeSkew();
    std::string GetAppOpenSource() const;
    int _daysFromGameStarted() const;

    // The handlers from here on borrow their message for the length of the call. One that starts
    // to defer its work must first copy what it needs, as the tasks above do.
    void ReportAccountDeletionEvent(const AnalyticMessages::Global::AccountDeletionAnalyticMessage& m);
    void ReportCloudSaveBootEvent(const AnalyticMessages::Global::CloudSaveBootAnalyticMessage& m);
    void ReportCloudSaveUploadRejectedEvent(const AnalyticMessages::Global::CloudSaveUploadRejectedAnalyticMessage& m);
    void ReportCloudSaveChoiceEvent(const AnalyticMessages::Global::CloudSaveChoiceAnalyticMessage& m);
    void ReportHardResetActivatedEvent(const AnalyticMessages::Global::HardResetActivatedAnalyticMessage& m);
    void ReportHardResetRewardsGrantedEvent(const AnalyticMessages::Global::HardResetRewardsGrantedAnalyticMessage& m);
    void ReportHowToOpenedEvent(const AnalyticMessages::Global::HowToOpenedAnalyticMessage& m);
    void ReportProfileAvatarChangedEvent(const AnalyticMessages::Global::ProfileAvatarChangedAnalyticMessage& m);
    void ReportProfileNameChangedEvent(const AnalyticMessages::Global::ProfileNameChangedAnalyticMessage& m);
    void ReportPushNotificationClickedEvent(const AnalyticMessages::Global::PushNotificationClickedAnalyticMessage& m);
    void ReportRateUsContactClickedEvent(const AnalyticMessages::Global::RateUsContactClickedAnalyticMessage& m);
    void ReportRateUsShownEvent(const AnalyticMessages::Global::RateUsShownAnalyticMessage& m);
    void ReportRateUsSubmittedEvent(const AnalyticMessages::Global::RateUsSubmittedAnalyticMessage& m);
    void ReportWelcomeBackBonusClaimedEvent(const AnalyticMessages::Global::WelcomeBackBonusClaimedAnalyticMessage& m);
    void ReportWindowClosedEvent(const AnalyticMessages::Global::WindowClosedAnalyticMessage& m);
    void ReportWindowOpenedEvent(const AnalyticMessages::Global::WindowOpenedAnalyticMessage& m);

    // Members are built in the order of declaration, so the loop and the broker below can be
    // initialised from this one.
    Dependencies _deps;
    // The loop in use, already resolved: Dependencies::loop may be null, so later code should go
    // through this pointer.
    platform::FrameLoop* _loop;
    rx::MessageBroker& _broker;
    // Optional so that a record not yet set can be told from one that holds the default date;
    // GetSave hands out that difference unchanged.
    std::optional<SaveData> _record;
    // Device UTC time of the last pause; zero before the first.
    Core::DateTime _lastPauseTime{};
    platform::FrameLoop::Handle _pauseHandle;
    rx::CompositeDisposable _subscriptions;
    // Declared last and therefore destroyed first, then the subscriptions, then the pause handle,
    // all before the pause time and the record above them.
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Analytics
