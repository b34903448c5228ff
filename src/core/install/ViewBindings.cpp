#include "core/install/InstallerSupport.h"

#include "data/content/IContentService.h"
#include "data/localization/LocalizationComponents.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "ui/badges/BadgeService.h"
#include "ui/loading/LoadingComponents.h"
#include "ui/widgets/WidgetComponents.h"

namespace Orchardy::Scripts::Core::InstallerSupport {

// Components view templates name, added once: the registry may outlive an
// install, and a name taken twice is a wiring error.
void RegisterViewComponents(platform::scene::ComponentRegistry& registry) {
    if (!registry.Find("LoadingWindowView")) RegisterLoadingComponents(registry);
    if (!registry.Find("TimerView")) RegisterWidgetComponents(registry);
    if (!registry.Find("LocalizeText")) RegisterLocalizationComponents(registry);
}

namespace {

// Features register their badges when they are made, so the service is bound
// before them; its templates load through the content service.
void BindBadgeService(di::Container& c, const BootstrapInstaller& installer) {
    if (!HasWindowInputs(installer)) {
        platform::Log::Warning("[BootstrapInstaller] no content or view components; badges are off");
        return;
    }
    std::shared_ptr<const platform::scene::ComponentRegistry> components = installer.views.components;
    c.BindInterfacesAndSelfTo<UI::BadgeService>().AsSingle().FromMethod([components](di::Resolver& r) {
        return std::make_shared<UI::BadgeService>(r.Resolve<IContentService>(), components);
    });
}

} // namespace

void BindViewServices(di::Container& c, const BootstrapInstaller& installer) {
    BindBadgeService(c, installer);
}

} // namespace Orchardy::Scripts::Core::InstallerSupport
