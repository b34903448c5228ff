/*
 * Builds the inner view factory by resolving its services from the same container it will inject
 * views from, and limits it to inner view entries.
 */
#include "ui/factories/InnerViewFactory.h"

namespace Orchardy::Scripts::Core {

std::shared_ptr<InnerViewFactory> InnerViewFactory::Create(di::Resolver& resolver) {
    return std::make_shared<InnerViewFactory>(resolver, Services::Resolve(resolver));
}

InnerViewFactory::InnerViewFactory(di::Resolver& container, Services services)
    : BaseViewFactory(container, std::move(services), ViewRegistry::Family::InnerView) {}

} // namespace Orchardy::Scripts::Core
