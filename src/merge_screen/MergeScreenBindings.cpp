/*
 * Registers two tools, the player inventory and the flask, with the container and the save
 * registry. Each has a Bind function, which offers it under its interfaces, and a Persist
 * function, which enters the same concrete class for saving.
 */
#include "merge_screen/MergeScreenBindings.h"

#include "core/save/IPersistent.h"
#include "core/utils/ProcessRandom.h"
#include "data/static_data/IStaticDataService.h"
#include "merge_field/MergeFieldBindings.h"
#include "merge_field/discovery/ItemProgressServiceFacade.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "merge_screen/tools/PlayerInventoryService.h"
#include "merge_screen/tools/flask/FlaskTool.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"
#include "rewards/service/IPendingRewardService.h"

#include <memory>
#include <utility>

namespace Orchardy::Scripts::MergeScreen {

using namespace Core;

namespace Field = MergeField;

// The tools the player owns and the pots' skins, kept across scenes.
void BindPlayerInventoryService(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<MergeScreen::Tools::PlayerInventoryService>()
        .To<MergeScreen::Tools::IPlayerInventoryService, IPersistent>()
        .AsSingle()
        .NonLazy();
}

// The flask stands beside the field: bound with it, one for the whole game.
void BindFlaskTool(di::Container& c, const InstallContext& context) {
    // The factory below resolves the field's config, so without field content the flask is not
    // bound at all.
    if (!Field::FieldContentOf(context, false)) return;
    using MergeScreen::Tools::FlaskTool;
    c.BindInterfacesAndSelfTo<FlaskTool>()
        .To<Field::IFieldFlask, MergeScreen::Tools::IFlaskTool, IPersistent>()
        .AsSingle()
        .FromMethod([](di::Resolver& r) {
            FlaskTool::Dependencies d;
            d.pendingRewards = r.Resolve<Rewards::IPendingRewardService>();
            d.itemProgress = r.Resolve<Field::IItemProgressServiceFacade>();
            d.staticData = r.Resolve<Data::IStaticDataService>();
            d.mergeFieldConfig = r.Resolve<Field::MergeFieldConfig>();
            // Passed as a raw pointer: the flask gets no share in the broker's ownership, so the
            // broker must outlive its use there.
            d.broker = r.Resolve<rx::MessageBroker>().get();
            // The flask draws from a generator of its own, so its rolls do not shift the sequence
            // of the field service's generator.
            d.random = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
            return std::make_shared<FlaskTool>(std::move(d));
        });
}

void PersistPlayerInventoryService(PersistentRegistry& registry) { Persist<Tools::PlayerInventoryService>(registry); }
void PersistFlaskTool(PersistentRegistry& registry) { Persist<Tools::FlaskTool>(registry); }

} // namespace Orchardy::Scripts::MergeScreen
