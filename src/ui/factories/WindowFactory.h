/*
 * Joins the window factory interface to the shared template loading and instantiation. The using
 * declarations keep the interface's templated Create and UnloadPrefab callable next to the
 * overrides, which would otherwise hide them.
 */
#pragma once
#include "ui/factories/BaseViewFactory.h"
#include "ui/factories/IWindowFactory.h"

#include "platform/di/Interfaces.h"

#include <memory>

namespace Orchardy::Scripts::Core {

class WindowFactory final : public IWindowFactory, public BaseViewFactory {
public:
    using Interfaces = di::Interfaces<IWindowFactory>;
    static std::shared_ptr<WindowFactory> Create(di::Resolver& resolver);

    WindowFactory(di::Resolver& container, Services services);

    task::Task<IWindow<>*> Create(std::type_index windowType) override;
    // Overrides the method of both bases at once; the base is named in the call because an
    // unqualified call would recurse.
    void UnloadPrefab(std::type_index windowType) override { BaseViewFactory::UnloadPrefab(windowType); }
    void OverrideDiContainer(std::weak_ptr<di::Resolver> container) override {
        BaseViewFactory::OverrideDiContainer(std::move(container));
    }
    void ResetDiContainer() override { BaseViewFactory::ResetDiContainer(); }

    using IWindowFactory::Create;
    using IWindowFactory::UnloadPrefab;
};

} // namespace Orchardy::Scripts::Core
