#pragma once
#include "core/input/IInteractionService.h"
#include "core/input/InputGroupStateCache.h"

#include "platform/di/Interfaces.h"

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {
class IGlobalEventSystem;
}

namespace Orchardy::Scripts::Core::Input {

// Remembers each group's state as it applies it, so interactions that come
// with a new scene get the current non-UI state as soon as they arrive.
class InteractionService final : public IInteractionService {
public:
    using Interfaces = di::Interfaces<IInteractionService>;
    // The UI event system switch is optional; the interactions are those
    // of the project container (normally none).
    static std::shared_ptr<InteractionService> Create(di::Resolver& resolver);

    InteractionService(std::shared_ptr<IGlobalEventSystem> globalEventSystem, InteractionGroup interactions);

    EInputGroupState uiState() const override { return _cachedUiState.state; }
    EInputGroupState nonUiState() const override { return _cachedNonUiState.state; }
    void OverrideInteractionGroup(InteractionGroup interactionGroup) override;
    void ReleaseInteractionGroup(const InteractionGroup& interactionGroup) override;
    void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) override;

private:
    void SetNonUi(EInputGroupState state, std::string source);
    void SetUi(EInputGroupState state, std::string source);

    std::shared_ptr<IGlobalEventSystem> _globalEventSystem;
    InteractionGroup _interactions;
    InputGroupStateCache _cachedUiState{EInputGroupState::Enabled, "Ctor"};
    InputGroupStateCache _cachedNonUiState{EInputGroupState::Enabled, "Ctor"};
};

} // namespace Orchardy::Scripts::Core::Input
