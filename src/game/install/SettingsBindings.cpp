#include "game/install/BootstrapInstaller.h"
#include "game/install/InstallerSupport.h"

#include "cloud/ISupportContact.h"
#include "cloud/account/SupportContact.h"
#include "core/audio/IHapticService.h"
#include "core/audio/IMusicService.h"
#include "core/audio/ISoundService.h"
#include "core/save/IPersistent.h"
#include "story/intro/IntroComicsWindow.h"
#include "story/settings/MainMenuService.h"
#include "story/settings/MainMenuWindow.h"
#include "ui/factories/ViewRegistry.h"

#include "platform/di/Container.h"

namespace Orchardy::Scripts::Core::InstallerSupport {

namespace {
constexpr const char* kMainMenuWindowTemplate = "story/settings/MainMenuWindow";
constexpr const char* kIntroComicsWindowTemplate = "story/intro/IntroComicsWindowView";
} // namespace

// After the audio and haptics it applies the settings to; its record is
// loaded by then, as the save service initialises first. The settings
// window's support button reaches the boot's support mail through the
// container, which does not own it.
void BindMainMenuService(di::Container& c, const BootstrapInstaller& installer) {
    c.Bind<Story::Settings::MainMenuService>()
        .To<Story::Settings::MainMenuService, Story::Settings::IMainMenuService, IPersistent, di::IInitializable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            // Optional here: sound (no assets or no scene manager).
            return std::make_shared<Story::Settings::MainMenuService>(r.TryResolve<Audio::IMusicService>(),
                                                                      r.TryResolve<Audio::ISoundService>(),
                                                                      r.Resolve<Audio::IHapticService>());
        });
    if (Cloud::SupportContact* support = installer.supportContact)
        c.BindInstance(std::shared_ptr<Cloud::ISupportContact>(support, [](Cloud::ISupportContact*) {}));
    if (!HasWindowInputs(installer)) return;
    installer.views.registry->RegisterWindow<Story::Settings::MainMenuWindow>(kMainMenuWindowTemplate);
    installer.views.registry->RegisterWindow<Story::Intro::IntroComicsWindow>(kIntroComicsWindowTemplate);
}

void PersistMainMenuService(PersistentRegistry& registry) { Persist<Story::Settings::MainMenuService>(registry); }

} // namespace Orchardy::Scripts::Core::InstallerSupport
