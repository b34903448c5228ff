/*
 * Declares the layer through which callers set the state of an input group and which also listens
 * to window state changes. Both inputs share one blocked flag and one cached state for the UI and
 * the non-UI group.
 */
#pragma once
#include "core/input/IInteractionBlockerService.h"
#include "core/input/InputGroupStateCache.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <typeindex>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {
class IWindowService;
// An enum class declared without a base type has int underneath, so the full definition has to
// agree with that.
enum class EWindowState;
}

namespace Orchardy::Scripts::Core::Input {

class IInteractionService;

// The gate over IInteractionService: it watches the window service's open
// windows from construction on and holds both groups disabled while any
// window animates.
class InteractionBlockerService final : public IInteractionBlockerService {
public:
    using Interfaces = di::Interfaces<IInteractionBlockerService>;
    static std::shared_ptr<InteractionBlockerService> Create(di::Resolver& resolver);

    InteractionBlockerService(std::shared_ptr<IInteractionService> interactionService,
                              std::shared_ptr<IWindowService> windowService);

    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override;
    // Answers from the cache held here, without asking IInteractionService.
    EInputGroupState nonUiCachedState() const override { return _cachedNonUiState.state; }

private:
    void OnWindowChange(std::string label);
    bool AnyWindowAnimating() const;
    void Hold(const std::string& label);
    void Release(const std::string& label);
    static std::string WindowChangeLabel(std::type_index windowType, EWindowState state);

    std::shared_ptr<IInteractionService> _interactionService;
    std::shared_ptr<IWindowService> _windowService;
    bool _isBlockedByWindowAnimation = false;
    InputGroupStateCache _cachedUiState;
    InputGroupStateCache _cachedNonUiState;
    // Declared last, so it is destroyed first: the window subscriptions go while the caches and
    // services above still exist.
    rx::CompositeDisposable _windowSubscriptions;
};

} // namespace Orchardy::Scripts::Core::Input
