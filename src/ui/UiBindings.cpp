#include "ui/UiBindings.h"

#include "core/save/IPersistent.h"
#include "data/content/IContentService.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/text/TextStyleSheet.h"
#include "platform/ui/UiSystem.h"
#include "ui/badges/BadgeService.h"
#include "ui/markers/AlertFactory.h"
#include "ui/markers/AlertService.h"
#include "ui/markers/PlayerServiceExample.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace Orchardy::Scripts::UI {

using namespace Core;

// Features register their badges when they are made, so the service is bound
// before them; its templates load through the content service.
void BindBadgeService(di::Container& c, const InstallContext& context) {
    if (!context.HasWindowInputs()) {
        platform::Log::Warning("[BootstrapInstaller] no content or view components; badges are off");
        return;
    }
    std::shared_ptr<const platform::scene::ComponentRegistry> components = context.views.components;
    c.BindInterfacesAndSelfTo<UI::BadgeService>().AsSingle().FromMethod([components](di::Resolver& r) {
        return std::make_shared<UI::BadgeService>(r.Resolve<IContentService>(), components);
    });
}

// The service asks the factory for every kind's state when it is made, so the
// sample score the one kind reads is bound with them (its save record is
// registered by the table's row, before the boot's download reads the keys).
void BindAlertService(di::Container& c, const InstallContext&) {
    c.Bind<PlayerServiceExample>().To<PlayerServiceExample, IPersistent>().AsSingle();
    di::Container* container = &c;
    c.Bind<Alert::AlertFactory>().To<Alert::IAlertFactory>().AsSingle().NonLazy().FromMethod(
        [container](di::Resolver&) { return std::make_shared<Alert::AlertFactory>(*container); });
    c.Bind<Alert::AlertService>().To<Alert::IAlertService>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Alert::AlertService>(r.Resolve<Alert::IAlertFactory>());
    });
}

// The named rich-text styles of every label ("<style=InfoTitle>"), for the
// container's life; the app's own sheet comes back after it.
void BindGameTextStyles(di::Container& c, const InstallContext& context) {
    platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    if (!ui || context.assetsFolder.empty()) return;
    const std::filesystem::path file = std::filesystem::path(context.assetsFolder) / "ui" / "TextStyles.json";
    auto styles = std::make_shared<platform::text::TextStyleSheet>();
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        platform::Log::Error("[BootstrapInstaller] the text styles did not load: cannot read {}", file.string());
        return;
    }
    // Named styles and label looks.
    if (!styles->LoadJson(text)) {
        platform::Log::Error("[BootstrapInstaller] the text styles did not load: {} is no JSON object", file.string());
        return;
    }
    const platform::text::TextStyleSheet* previous = ui->styleSheet();
    ui->SetStyleSheet(styles.get());
    c.BindInstance(std::shared_ptr<platform::text::TextStyleSheet>(styles.get(), [styles, previous, ui](platform::text::TextStyleSheet*) mutable {
        if (platform::ui::UiSystem::Current() == ui && ui->styleSheet() == styles.get()) ui->SetStyleSheet(previous);
        styles.reset();
    }));
}

void PersistPlayerServiceExample(PersistentRegistry& registry) { Persist<PlayerServiceExample>(registry); }

} // namespace Orchardy::Scripts::UI
