#include "analytics/AnalyticsBindings.h"

#include "analytics/reporters/MergeScreenAnalyticReporter.h"
#include "analytics/reporters/PurchaseAnalyticReporter.h"
#include "analytics/reporters/SpecialEventAnalyticReporter.h"
#include "analytics/reporters/StickerCollectionAnalyticReporter.h"
#include "analytics/reporters/StoryAnalyticReporter.h"
#include "analytics/service/AnalyticService.h"
#include "core/save/IPersistent.h"
#include "platform/di/Container.h"
#include "platform/rx/MessageBroker.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Analytics {

using namespace Core;

// Bound as themselves only: their common base is no contract. Made at the
// container's start, so they listen before any feature publishes.
void BindSpecialEventAnalyticReporter(di::Container& c, const InstallContext&) {
    c.Bind<Analytics::SpecialEventAnalyticReporter>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Analytics::SpecialEventAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
    });
}

void BindStickerCollectionAnalyticReporter(di::Container& c, const InstallContext&) {
    c.Bind<Analytics::StickerCollectionAnalyticReporter>().AsSingle().NonLazy().FromMethod([](di::Resolver& r) {
        return std::make_shared<Analytics::StickerCollectionAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
    });
}

void BindPurchaseAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::PurchaseAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            return std::make_shared<Analytics::PurchaseAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
        });
}

// The merge screen's records come from scene services, so it listens from the start.
void BindMergeScreenAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::MergeScreenAnalyticReporter>()
        .To<Analytics::IMergeScreenAnalyticReporter, IPersistent>()
        .AsSingle()
        .NonLazy()
        .FromMethod([](di::Resolver& r) {
            return std::make_shared<Analytics::MergeScreenAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(),
                                                                 r.Resolve<rx::MessageBroker>().get());
        });
}

// The story's and the progress' records come from the start of the game on.
void BindStoryAnalyticReporter(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Analytics::StoryAnalyticReporter>().To<IPersistent>().AsSingle().NonLazy().FromMethod(
        [](di::Resolver& r) {
            return std::make_shared<Analytics::StoryAnalyticReporter>(r.Resolve<Analytics::AnalyticService>(), r.Resolve<rx::MessageBroker>().get());
        });
}

void PersistPurchaseAnalyticReporter(PersistentRegistry& registry) { Persist<PurchaseAnalyticReporter>(registry); }
void PersistMergeScreenAnalyticReporter(PersistentRegistry& registry) { Persist<MergeScreenAnalyticReporter>(registry); }
void PersistStoryAnalyticReporter(PersistentRegistry& registry) { Persist<StoryAnalyticReporter>(registry); }

} // namespace Orchardy::Scripts::Analytics
