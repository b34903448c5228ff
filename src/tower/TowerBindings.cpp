/*
 * Puts the tower's service into the container at boot when the balance tables are there, and
 * registers the same type with the persistent registry.
 */
#include "tower/TowerBindings.h"

#include "core/save/IPersistent.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "tower/model/TowerService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Tower {

using namespace Core;

// Lives for the whole run; its requests find their listener in the tower scene.
void BindTowerService(di::Container& c, const InstallContext& context) {
    // Returning here leaves the container without a TowerService, so nothing may count on
    // resolving one when the tables are absent.
    if (!context.HasResources()) {
        platform::Log::Warning("[BootstrapInstaller] the tower needs the balance tables; it is off");
        return;
    }
    c.BindInterfacesAndSelfTo<Tower::TowerService>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) { return std::make_shared<Tower::TowerService>(r.Resolve<Data::IStaticDataService>()); });
}

void PersistTowerService(PersistentRegistry& registry) { Persist<TowerService>(registry); }

} // namespace Orchardy::Scripts::Tower
