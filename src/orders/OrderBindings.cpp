#include "orders/OrderBindings.h"

#include "core/save/IPersistent.h"
#include "orders/OrderServiceFacade.h"
#include "orders/OrderRewardsPresentationTracker.h"
#include "platform/di/Container.h"

#include <memory>

namespace Orchardy::Scripts::Orders {

using namespace Core;

// The switch of automatic order creation outlives the merge screen, so the project holds it.
void BindOrderServiceFacade(di::Container& c, const InstallContext&) {
    c.BindInterfacesAndSelfTo<Orders::OrderServiceFacade>().To<IPersistent>().AsSingle().NonLazy();
}

// Windows and adverts of every scene wait on the merge screen's reward presentations through it.
void BindOrderRewardsPresentationTracker(di::Container& c, const InstallContext&) {
    c.Bind<Orders::OrderRewardsPresentationTracker>()
        .To<Orders::OrderRewardsPresentationTracker, Orders::IOrderRewardsPresentationTracker>()
        .AsSingle()
        .FromMethod([](di::Resolver&) { return std::make_shared<Orders::OrderRewardsPresentationTracker>(); });
}

void PersistOrderServiceFacade(PersistentRegistry& registry) { Persist<OrderServiceFacade>(registry); }

} // namespace Orchardy::Scripts::Orders
