#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
class IMonotonicClock;
} // namespace platform
namespace platform::ads { class IAdMediation; }
namespace platform::cloud { class ICloudBackend; }
namespace platform::content { class IContentSystem; }
namespace platform::device { class IReachability; }
namespace platform::prefs { class IPreferences; }
namespace rx { class MessageBroker; }
namespace Orchardy::Scripts::Cloud {
class BootCloudSync;
class CloudSaveState;
class ISupportContact;
} // namespace Orchardy::Scripts::Cloud
namespace Orchardy::Scripts::Shop { class BootConsent; }
namespace Orchardy::Scripts::Core {
class BootCloudStep;
class BootContentDownload;
class BootContentStep;
class BootFailureScreen;
class BootFailureView;
class BootGate;
class BootLoadingScreen;
class LoadingWindowView;
class PersistentRegistry;
namespace Identity {
class BootIdentity;
class IdentityState;
} // namespace Identity
namespace Scenes { class ISceneLoader; }
} // namespace Orchardy::Scripts::Core

namespace app {

class ContentInitStep;

// The loading scene's boot gate with the real steps it runs: identity over
// the cloud backend with this device's id file, the cloud-save download,
// the "preload" content and the advertising consent. Everything here lives
// for the whole run: the gate and its steps keep their state from pass to pass.
class LoadingGate {
public:
    struct Platform {
        platform::FrameLoop& loop;
        const platform::IMonotonicClock& clock;
        const platform::device::IReachability& reachability;
        platform::prefs::IPreferences& preferences;
        platform::cloud::ICloudBackend& cloud;
        platform::content::IContentSystem& content;
        platform::ads::IAdMediation& ads;
        // The game's broker, which the copy choice reports on.
        rx::MessageBroker& broker;
        // Knows every persistent class of the game, so the download can tell
        // whether this device already has a save.
        const Orchardy::Scripts::Core::PersistentRegistry& persistentRegistry;
        // Where the content system keeps its cached catalogue hash.
        std::filesystem::path contentCacheDir;
        // Holds the device id file.
        std::filesystem::path deviceIdFolder;
        std::string appVersion;
        // Opens the support mail from the support button; optional.
        Orchardy::Scripts::Cloud::ISupportContact* support = nullptr;
        // A player can pick between two copies of the progress in a window;
        // without one the copy with more experience wins at boot.
        bool askPlayer = false;
    };
    // The loading scene's objects; each may be missing.
    struct Views {
        Orchardy::Scripts::Core::LoadingWindowView* loadingWindow = nullptr;
        Orchardy::Scripts::Core::BootFailureView* failureView = nullptr;
        std::function<void(bool visible)> setSupportVisible;
        std::function<void(bool enabled)> setInputEnabled;
        std::function<void()> releaseEventSystem;
    };

    LoadingGate(Platform platform, Views views, Orchardy::Scripts::Core::Scenes::ISceneLoader& sceneLoader);
    ~LoadingGate();
    LoadingGate(const LoadingGate&) = delete;
    LoadingGate& operator=(const LoadingGate&) = delete;

    Orchardy::Scripts::Core::BootGate& gate() { return *gate_; }
    // For the boot diagnostics.
    const Orchardy::Scripts::Core::Identity::IdentityState& identityState() const { return *identityState_; }
    // The identity the pass resolved, handed on to the project container.
    std::shared_ptr<Orchardy::Scripts::Core::Identity::IdentityState> sharedIdentityState() const { return identityState_; }
    const Orchardy::Scripts::Cloud::CloudSaveState& cloudState() const { return *cloudState_; }
    // The state the download filled in, handed on to the project container's mirror.
    std::shared_ptr<Orchardy::Scripts::Cloud::CloudSaveState> sharedCloudState() const { return cloudState_; }

private:
    std::shared_ptr<Orchardy::Scripts::Core::Identity::IdentityState> identityState_;
    std::unique_ptr<Orchardy::Scripts::Core::Identity::BootIdentity> identity_;
    std::shared_ptr<Orchardy::Scripts::Cloud::CloudSaveState> cloudState_;
    std::unique_ptr<Orchardy::Scripts::Cloud::BootCloudSync> cloudSync_;
    std::unique_ptr<Orchardy::Scripts::Core::BootCloudStep> cloudStep_;
    std::unique_ptr<Orchardy::Scripts::Core::BootContentDownload> contentDownload_;
    std::unique_ptr<Orchardy::Scripts::Core::BootContentStep> contentStep_;
    std::unique_ptr<ContentInitStep> contentInit_;
    std::unique_ptr<Orchardy::Scripts::Shop::BootConsent> consent_;
    std::unique_ptr<Orchardy::Scripts::Core::BootLoadingScreen> loadingScreen_;
    std::unique_ptr<Orchardy::Scripts::Core::BootFailureScreen> failureScreen_;
    // Last, so it goes first: it holds every step above.
    std::unique_ptr<Orchardy::Scripts::Core::BootGate> gate_;
};

} // namespace app
