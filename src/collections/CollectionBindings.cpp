/*
 * Registers the sticker collection in the container as one shared object that answers to several
 * interfaces, and adds its record to the save registry. Without the balance tables or the window
 * inputs nothing is bound, so code that may run in such a container has to resolve the service
 * optionally, as the two badges do. The factory fills the dependencies from the resolver, so they
 * must be resolvable by the time the container builds the service.
 */
#include "collections/CollectionBindings.h"

#include "analytics/service/IStickerCollectionProgress.h"
#include "collections/service/StickerCollectionService.h"
#include "core/loading/ILoading.h"
#include "core/save/IPersistent.h"
#include "core/utils/ProcessRandom.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/IStaticDataService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/di/Container.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/MessageBroker.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "ui/windows/IWindowService.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Collections {

using namespace Core;

// The collection decides at start whether it is active and queues its
// windows; everything it reads is bound before it.
void BindStickerCollectionService(di::Container& c, const InstallContext& context) {
    if (!(context.HasResources() && context.HasWindowInputs())) {
        platform::Log::Warning("[BootstrapInstaller] the sticker collection needs the balance tables and the window service; it is off");
        return;
    }
    using Collections::StickerCollectionService;
    // NonLazy has the container build the service without waiting for a first resolve, and
    // AsSingle makes the listed interfaces share that one object.
    c.Bind<StickerCollectionService>()
        .To<StickerCollectionService, Collections::IStickerCollectionService, Analytics::IStickerCollectionProgress, ILoading,
            IPersistent, di::IInitializable, di::IDisposable>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            StickerCollectionService::Dependencies d;
            d.staticData = r.Resolve<Data::IStaticDataService>();
            d.orchestrator = r.Resolve<Flow::Events::IGameEventsOrchestrator>();
            d.windows = r.Resolve<IWindowService>();
            d.playerProgress = r.Resolve<Progress::IPlayerProgressService>();
            d.grants = r.Resolve<Rewards::IGrantRewardService>();
            d.story = r.Resolve<Story::IStoryService>();
            d.remoteConfig = r.Resolve<IRemoteConfigService>();
            // A raw pointer shares no ownership, so the broker has to outlive the service.
            d.broker = r.Resolve<rx::MessageBroker>().get();
            d.sharedRandom = Core::Utils::ProcessRandom();
            // Packs draw from a generator of their own with a fresh seed, so these draws do not
            // advance sharedRandom.
            d.packRandom = std::make_shared<platform::Random>(Core::Utils::FreshSeed());
            return std::make_shared<StickerCollectionService>(std::move(d));
        });
}

void PersistStickerCollectionService(PersistentRegistry& registry) { Persist<StickerCollectionService>(registry); }

} // namespace Orchardy::Scripts::Collections
