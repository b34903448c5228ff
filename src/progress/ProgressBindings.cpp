/*
 * Binds the progress and profile services into the container as eagerly created single instances,
 * and registers both for persistence. Each Bind function first asks the install context for its
 * inputs and, when they are lacking, logs a warning and leaves its service unbound. Otherwise a
 * factory lambda resolves the dependencies at the moment the container builds the service. The
 * Persist functions are called separately and make no such check.
 */
#include "progress/ProgressBindings.h"

#include "core/save/IPersistent.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "progress/level/PlayerProgressService.h"
#include "progress/profile/PlayerProfileService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Progress {

using namespace Core;

// Levels and days read the balance tables and open their windows, so the
// service stands only with both; the grant flow and the flask join when bound.
void BindPlayerProgressService(di::Container& c, const InstallContext& context) {
    // Returning before the bind leaves the container without this service, so whatever asks for it
    // must allow for its absence.
    if (!context.HasResources() || !context.HasWindowInputs()) {
        platform::Log::Warning("[BootstrapInstaller] player progress needs the balance tables and the window service; it is off");
        return;
    }
    // NonLazy has the service built at start instead of on first use, and the IPersistent binding
    // leads to the same single instance as the service's own type.
    c.BindInterfacesAndSelfTo<Progress::PlayerProgressService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            // Optional here: the field's content (no content system).
            return std::make_shared<Progress::PlayerProgressService>(
                r.Resolve<Data::IStaticDataService>(), r.Resolve<IWindowService>(), r.Resolve<Rewards::IGrantRewardService>(), r.Resolve<Rewards::ICurrencyService>(),
                r.TryResolve<MergeScreen::Tools::IFlaskTool>(), r.Resolve<Story::IStoryService>(),
                r.Resolve<Flow::Events::IGameEventsOrchestrator>(), r.Resolve<rx::MessageBroker>().get());
        });
}

// The profile reads its avatar list from the static data's profile config.
void BindPlayerProfileService(di::Container& c, const InstallContext& context) {
    // No window inputs are asked for here, so the profile can be bound in a setup where player
    // progress is off.
    if (!context.HasResources()) {
        platform::Log::Warning("[BootstrapInstaller] the player profile needs the static data; it is off");
        return;
    }
    c.BindInterfacesAndSelfTo<Progress::PlayerProfileService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            Progress::PlayerProfileService::Dependencies d;
            d.staticData = r.Resolve<Data::IStaticDataService>();
            // The broker goes in as a raw pointer: the service takes no share in owning it and
            // relies on it living longer.
            d.broker = r.Resolve<rx::MessageBroker>().get();
            return std::make_shared<Progress::PlayerProfileService>(std::move(d));
        });
}

void PersistPlayerProgressService(PersistentRegistry& registry) { Persist<PlayerProgressService>(registry); }
void PersistPlayerProfileService(PersistentRegistry& registry) { Persist<PlayerProfileService>(registry); }

} // namespace Orchardy::Scripts::Progress
