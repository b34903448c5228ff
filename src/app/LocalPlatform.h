#pragma once
#include "platform/core/FrameLoop.h"
#include "core/boot/PlatformServices.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
class IUtcClock;
class IMonotonicClock;
class Random;
} // namespace platform
namespace platform::prefs { class SqlitePreferences; }
namespace platform::content { class ContentSystem; }
namespace platform::remote_config { class LocalRemoteConfig; }
namespace platform::crash { class LocalCrashReporter; }
namespace platform::analytics_sdk {
class AnalyticsRecorder;
class LocalGameAnalytics;
class LocalTelemetry;
} // namespace platform::analytics_sdk
namespace platform::net { class CurlHttpClient; }
namespace platform::cloud { class ICloudBackend; }
namespace platform::store { class LocalStore; }
namespace platform::ads { class LocalAdMediation; }
namespace platform::attribution { class LocalAttribution; }
namespace platform::device {
class PosixProcessLauncher;
class IDesktopNotifier;
class INotificationTimers;
class LocalReachability;
class LocalNotifications;
class LocalRemotePushes;
class EmlMailIntent;
class XdgUrlOpener;
class ExecAppRelaunch;
class SystemClipboard;
} // namespace platform::device
namespace platform::audio {
class IAudioBackend;
}
namespace platform::debug_console {
class OptionRegistry;
class StandInOptions;
} // namespace platform::debug_console

namespace app {

// The game's icon at one of the sizes it ships in (16 to 512 pixels).
std::filesystem::path GameIcon(const std::filesystem::path& assetsDir, int size = 128);

// Every local stand-in of the platform, made from the shipped settings in
// "<assets>/platform/" and the overrides and state in the data folder, and
// owned here. A broken setting or an unusable file is logged and listed in
// problems(); the run goes on with the defaults, as a player's would.
class LocalPlatform {
public:
    // Headless runs have nobody to answer a prompt: purchases and consent
    // answer themselves after their delay and nothing is handed to desktop
    // programs. Windowed runs ask the player: the consent form on screen,
    // purchase prompts through the debug console.
    enum class Mode { Windowed, Headless };

    struct Setup {
        std::filesystem::path dataDir;
        std::filesystem::path assetsDir;
        Mode mode = Mode::Headless;
        // The process's own argument vector (argv[0] first), for relaunching.
        std::vector<std::string> arguments;
    };

    LocalPlatform(platform::FrameLoop& loop, const platform::IUtcClock& utcClock, const platform::IMonotonicClock& monotonicClock,
                  Setup setup);
    ~LocalPlatform();
    LocalPlatform(const LocalPlatform&) = delete;
    LocalPlatform& operator=(const LocalPlatform&) = delete;

    // The services as the game's installer takes them. The pointers do not
    // own: they are valid while this LocalPlatform lives. The cloud backend
    // is empty when its files in the data folder cannot be used.
    Orchardy::Scripts::Core::PlatformServices services() const;

    // Lists the fault switches and the purchase and consent prompts in the
    // console. The registry must outlive this object; a second call moves
    // the options to the new registry.
    void ShowInConsole(platform::debug_console::OptionRegistry& registry);

    // The sound output the game plays through; unset (a headless run, a
    // test) the game's services play into a silent mixer. Not owned: the
    // shell keeps the device open while the game runs.
    void UseAudio(platform::audio::IAudioBackend* audio) { audio_ = audio; }

    Mode mode() const { return setup_.mode; }
    // What went wrong while reading settings and files, in order.
    const std::vector<std::string>& problems() const { return problems_; }

    platform::prefs::SqlitePreferences& preferences() { return *preferences_; }
    platform::store::LocalStore& store() { return *store_; }
    platform::ads::LocalAdMediation& ads() { return *ads_; }
    platform::device::LocalReachability& reachability() { return *reachability_; }
    platform::device::LocalNotifications& notifications() { return *notifications_; }
    platform::device::LocalRemotePushes& pushes() { return *pushes_; }
    // Records every link it accepts, which is all a headless run does with them.
    platform::device::XdgUrlOpener& urls() { return *urls_; }
    platform::analytics_sdk::AnalyticsRecorder& analyticsRecorder() { return *recorder_; }
    platform::content::ContentSystem& content() { return *content_; }
    // Null when the cloud backend's files cannot be used this run.
    platform::cloud::ICloudBackend* cloudBackend() { return cloud_.get(); }
    const platform::IMonotonicClock& monotonicClock() const { return monotonicClock_; }
    const platform::IUtcClock& utcClock() const { return utcClock_; }
    const std::filesystem::path& dataDir() const { return setup_.dataDir; }

private:
    void Report(const std::string& source, const std::vector<std::string>& found);
    void NotePreferencesProblems(const std::vector<std::string>& found);
    void OpenPreferences();
    void MakeContent();
    void MakeAnalytics();
    void MakeCloudBackend();
    void MakeStoreAndAds();
    void MakeDevice();

    platform::FrameLoop& loop_;
    const platform::IUtcClock& utcClock_;
    const platform::IMonotonicClock& monotonicClock_;
    Setup setup_;
    std::vector<std::string> problems_;

    // Declared so that every service goes before what it uses: the HTTP
    // client, launcher, recorder, reachability and random source outlive
    // their users, and the console options go first of all.
    std::unique_ptr<platform::Random> random_;
    std::unique_ptr<platform::device::PosixProcessLauncher> launcher_;
    // The desktop's notification service and timers, before the notifications that use them.
    std::unique_ptr<platform::device::IDesktopNotifier> desktopNotifier_;
    std::unique_ptr<platform::device::INotificationTimers> notificationTimers_;
    std::unique_ptr<platform::net::CurlHttpClient> http_;
    std::unique_ptr<platform::analytics_sdk::AnalyticsRecorder> recorder_;
    std::unique_ptr<platform::device::LocalReachability> reachability_;
    std::unique_ptr<platform::prefs::SqlitePreferences> preferences_;
    platform::FrameLoop::Handle commitOnQuit_;
    std::unique_ptr<platform::crash::LocalCrashReporter> crash_;
    std::unique_ptr<platform::remote_config::LocalRemoteConfig> remoteConfig_;
    std::unique_ptr<platform::analytics_sdk::LocalGameAnalytics> gameAnalytics_;
    std::unique_ptr<platform::analytics_sdk::LocalTelemetry> telemetry_;
    std::unique_ptr<platform::content::ContentSystem> content_;
    std::unique_ptr<platform::cloud::ICloudBackend> cloud_;
    std::unique_ptr<platform::store::LocalStore> store_;
    std::unique_ptr<platform::ads::LocalAdMediation> ads_;
    std::unique_ptr<platform::attribution::LocalAttribution> attribution_;
    std::unique_ptr<platform::device::LocalNotifications> notifications_;
    std::unique_ptr<platform::device::LocalRemotePushes> pushes_;
    std::unique_ptr<platform::device::EmlMailIntent> mail_;
    std::unique_ptr<platform::device::XdgUrlOpener> urls_;
    std::unique_ptr<platform::device::ExecAppRelaunch> relaunch_;
    std::unique_ptr<platform::device::SystemClipboard> clipboard_;
    std::unique_ptr<platform::debug_console::StandInOptions> consoleOptions_;
    platform::audio::IAudioBackend* audio_ = nullptr;
};

} // namespace app
