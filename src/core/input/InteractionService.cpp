#include "core/input/InteractionService.h"

#include "core/input/IInteraction.h"
#include "core/reporting/GlobalEventSystem.h"
#include "core/reporting/IGlobalEventSystem.h"

#include "platform/di/Resolver.h"

#include <stdexcept>

namespace Orchardy::Scripts::Core::Input {

namespace {

std::shared_ptr<IGlobalEventSystem> ResolveEventSystem(di::Resolver& resolver) {
    // Optional here: the event system (no scene instance handed in). The composition root binds the scene's event
    // system under its own type too; a container of a tool's may bind only that.
    if (auto eventSystem = resolver.TryResolve<IGlobalEventSystem>()) return eventSystem;
    return resolver.TryResolve<GlobalEventSystem>();
}

} // namespace

std::shared_ptr<InteractionService> InteractionService::Create(di::Resolver& resolver) {
    return std::make_shared<InteractionService>(ResolveEventSystem(resolver), resolver.ResolveAll<IInteraction>());
}

InteractionService::InteractionService(std::shared_ptr<IGlobalEventSystem> globalEventSystem,
                                       InteractionGroup interactions)
    : _globalEventSystem(std::move(globalEventSystem)), _interactions(std::move(interactions)) {}

void InteractionService::OverrideInteractionGroup(InteractionGroup interactionGroup) {
    _interactions = std::move(interactionGroup);
    SetNonUi(_cachedNonUiState.state, "OverrideInteractionGroup() -> APPLY_CACHED -> " + _cachedNonUiState.source);
    SetUi(_cachedUiState.state, "OverrideInteractionGroup() -> APPLY_CACHED -> " + _cachedUiState.source);
}

void InteractionService::ReleaseInteractionGroup(const InteractionGroup& interactionGroup) {
    if (_interactions == interactionGroup) _interactions.clear();
}

void InteractionService::SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) {
    switch (group) {
    case EInputGroup::NonUi: SetNonUi(state, std::move(source)); return;
    case EInputGroup::Ui: SetUi(state, std::move(source)); return;
    }
    throw std::out_of_range("group");
}

void InteractionService::SetNonUi(EInputGroupState state, std::string source) {
    _cachedNonUiState = {state, source};
    // Copies: an interaction may ask for another state or a scene change
    // from inside SetActive, which replaces the list and the remembered pair.
    const InteractionGroup interactions = _interactions;
    for (const auto& interaction : interactions)
        if (interaction) interaction->SetActive(state == EInputGroupState::Enabled, source);
}

void InteractionService::SetUi(EInputGroupState state, std::string source) {
    _cachedUiState = {state, source};
    if (_globalEventSystem) _globalEventSystem->SetActive(state == EInputGroupState::Enabled, source);
}

} // namespace Orchardy::Scripts::Core::Input
