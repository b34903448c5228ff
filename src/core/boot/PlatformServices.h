#pragma once
#include <memory>
#include <string>

namespace platform::prefs { class IPreferences; }
namespace platform::content { class IContentSystem; }
namespace platform::remote_config { class IRemoteConfig; }
namespace platform::crash { class ICrashReporter; }
namespace platform::analytics_sdk { class IGameAnalytics; class ITelemetry; }
namespace platform::cloud { class ICloudBackend; }
namespace platform::audio { class IAudioBackend; class IHapticsBackend; }
namespace platform::store { class IStore; }
namespace platform::ads { class IAdMediation; }
namespace platform::attribution { class IAttribution; }
namespace platform::device {
class IReachability;
class ILocalNotifications;
class IRemotePushes;
class IMailIntent;
class IUrlOpener;
class IAppRelaunch;
class IClipboard;
}

namespace Orchardy::Scripts::Core {

// The platform as the game's services see it, made by the app (real SDKs or
// the local stand-ins) and handed to the installer. Any member may be empty:
// the container then simply has no binding for it.
struct PlatformServices {
    std::shared_ptr<platform::prefs::IPreferences> preferences;
    std::shared_ptr<platform::content::IContentSystem> content;
    std::shared_ptr<platform::remote_config::IRemoteConfig> remoteConfig;
    std::shared_ptr<platform::crash::ICrashReporter> crashReporter;
    std::shared_ptr<platform::analytics_sdk::IGameAnalytics> gameAnalytics;
    std::shared_ptr<platform::analytics_sdk::ITelemetry> telemetry;
    std::shared_ptr<platform::cloud::ICloudBackend> cloudBackend;
    std::shared_ptr<platform::store::IStore> store;
    std::shared_ptr<platform::ads::IAdMediation> ads;
    std::shared_ptr<platform::attribution::IAttribution> attribution;
    // The attribution platform's API key, also handed to the ad mediation; a
    // secret, already registered with the log's redaction. Empty: none configured.
    std::string attributionKey;
    std::shared_ptr<platform::device::IReachability> reachability;
    std::shared_ptr<platform::device::ILocalNotifications> localNotifications;
    std::shared_ptr<platform::device::IRemotePushes> remotePushes;
    std::shared_ptr<platform::device::IMailIntent> mail;
    std::shared_ptr<platform::device::IUrlOpener> urls;
    std::shared_ptr<platform::device::IAppRelaunch> relaunch;
    std::shared_ptr<platform::device::IClipboard> clipboard;
    // Sound output and the vibrator; empty: a silent mixer and a recording
    // vibrator stand in, so a headless run still has its sound services.
    std::shared_ptr<platform::audio::IAudioBackend> audio;
    std::shared_ptr<platform::audio::IHapticsBackend> haptics;
};

} // namespace Orchardy::Scripts::Core
