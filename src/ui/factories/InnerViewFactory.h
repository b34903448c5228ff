/*
 * Joins the inner view factory interface to the shared template loading and instantiation. Since
 * the overrides would hide the interface's templated overloads of the same names, the using
 * declarations bring those back.
 */
#pragma once
#include "ui/factories/BaseViewFactory.h"
#include "ui/factories/IInnerViewFactory.h"

#include "platform/di/Interfaces.h"

#include <memory>

namespace Orchardy::Scripts::Core {

class InnerViewFactory final : public IInnerViewFactory, public BaseViewFactory {
public:
    using Interfaces = di::Interfaces<IInnerViewFactory>;
    static std::shared_ptr<InnerViewFactory> Create(di::Resolver& resolver);

    InnerViewFactory(di::Resolver& container, Services services);

    task::Task<platform::scene::Node*> CreateViewForType(std::type_index viewType) override {
        return LoadAndInstantiate(viewType);
    }
    // Both bases declare this method, so this one override serves both. The qualified call is
    // needed: an unqualified one would call itself.
    void UnloadPrefab(std::type_index viewType) override { BaseViewFactory::UnloadPrefab(viewType); }
    void OverrideDiContainer(std::weak_ptr<di::Resolver> container) override {
        BaseViewFactory::OverrideDiContainer(std::move(container));
    }
    void ResetDiContainer() override { BaseViewFactory::ResetDiContainer(); }

    using IInnerViewFactory::CreateViewForType;
    using IInnerViewFactory::UnloadPrefab;
};

} // namespace Orchardy::Scripts::Core
