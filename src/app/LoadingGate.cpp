/*
 * Builds the boot gate and all it runs on, in one constructor, from the platform services and
 * views GameBoot hands over. Identity, cloud save, content and consent each become a step, and the
 * gate takes the four together with the wrapped views. Nothing here starts the boot: GameBoot
 * wakes the gate afterwards. The identity and cloud states are shared, so the container's services
 * later work on the same objects.
 */
#include "app/LoadingGate.h"

#include "app/ContentInitStep.h"
#include "app/StoredAnalyticsId.h"

#include "cloud/identity/BootIdentity.h"
#include "cloud/identity/DeviceIdFile.h"
#include "cloud/identity/IdentityConfig.h"
#include "cloud/identity/IdentityState.h"
#include "cloud/save/BootCloudSync.h"
#include "cloud/save/CloudSaveState.h"
#include "cloud/save/CopyDamage.h"
#include "game/gate/BootCloudStep.h"
#include "game/gate/BootContentStep.h"
#include "game/gate/BootFailureScreen.h"
#include "game/gate/BootGate.h"
#include "game/gate/BootLoadingScreen.h"
#include "data/download/BootContentDownload.h"
#include "platform/rx/MessageBroker.h"
#include "shop/consent/BootConsent.h"

namespace app {

namespace Core = Orchardy::Scripts::Core;
namespace Cloud = Orchardy::Scripts::Cloud;
namespace Identity = Orchardy::Scripts::Core::Identity;

// The order matters: each object is built from references to earlier ones, so the gate, which
// refers to them all, comes last.
LoadingGate::LoadingGate(Platform platform, Views views, Core::Scenes::ISceneLoader& sceneLoader) {
    const Identity::DeviceIdFile deviceId(platform.deviceIdFolder);
    // The lambda holds its own copy of deviceId, as the local ends with this constructor. An id
    // that can be neither read nor created becomes an empty string.
    identityState_ = std::make_shared<Identity::IdentityState>(
        platform.preferences, [deviceId] { return deviceId.LoadOrCreate().value_or(std::string()); });
    identity_ = std::make_unique<Identity::BootIdentity>(platform.cloud, *identityState_, platform.loop,
                                                         Identity::IdentityConfig::environment());
    cloudState_ = std::make_shared<Cloud::CloudSaveState>(platform.preferences);
    Cloud::BootCloudSync::ChoiceSettings choice;
    // GameBoot sets this for a windowed run only.
    choice.askPlayer = platform.askPlayer;
    // Copied rather than moved, because the content download below needs the version too.
    choice.appVersion = platform.appVersion;
    choice.analyticsId = [store = &platform.preferences, registry = &platform.persistentRegistry] {
        return StoredAnalyticsId(*store, *registry);
    };
    choice.broker = &platform.broker;
    choice.requiredRecords = Cloud::CopyDamage::GameRecords();
    cloudSync_ = std::make_unique<Cloud::BootCloudSync>(platform.cloud, *cloudState_, platform.preferences,
                                                        platform.persistentRegistry, &platform.loop, std::move(choice));
    cloudStep_ = std::make_unique<Core::BootCloudStep>(*cloudSync_);
    contentDownload_ = std::make_unique<Core::BootContentDownload>(platform.content, platform.loop, platform.appVersion,
                                                                   platform.contentCacheDir);
    contentStep_ = std::make_unique<Core::BootContentStep>(*contentDownload_);
    // The gate is given this wrapper in place of contentStep_.
    contentInit_ = std::make_unique<ContentInitStep>(platform.content, *contentStep_);
    consent_ = std::make_unique<Orchardy::Scripts::Shop::BootConsent>(platform.ads, platform.loop);

    Core::BootGate::SceneObjects scene;
    // A template that failed to load leaves its view null; the gate then gets no adapter for it.
    if (views.loadingWindow) {
        loadingScreen_ = std::make_unique<Core::BootLoadingScreen>(*views.loadingWindow);
        scene.loadingWindow = loadingScreen_.get();
    }
    if (views.failureView) {
        failureScreen_ = std::make_unique<Core::BootFailureScreen>(*views.failureView);
        scene.failureView = failureScreen_.get();
    }
    // These callbacks stay empty when the loading scene has no support button or event system.
    scene.setSupportVisible = std::move(views.setSupportVisible);
    scene.setInputEnabled = std::move(views.setInputEnabled);
    scene.releaseEventSystem = std::move(views.releaseEventSystem);
    // The support pointer is null when the platform has no mail service.
    gate_ = std::make_unique<Core::BootGate>(
        Core::BootGate::Platform{platform.loop, platform.clock, platform.reachability, sceneLoader, platform.support},
        Core::BootGate::Steps{*identity_, *cloudStep_, *contentInit_, *consent_}, std::move(scene));
}

// Defined here, where the types the members own are complete, as unique_ptr needs to delete them.
LoadingGate::~LoadingGate() = default;

} // namespace app
