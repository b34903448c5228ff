#pragma once
#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core::Input {

class IInteraction;

using InteractionGroup = std::vector<std::shared_ptr<IInteraction>>;

// Applies input group states to the actual inputs: the UI event system and
// the current scene's interactions. Features go through
// IInteractionBlockerService instead.
class IInteractionService {
public:
    virtual ~IInteractionService() = default;

    // The states last applied.
    virtual EInputGroupState uiState() const = 0;
    virtual EInputGroupState nonUiState() const = 0;
    // Makes `interactionGroup` the current interactions and applies the
    // remembered non-UI, then UI, state to them.
    virtual void OverrideInteractionGroup(InteractionGroup interactionGroup) = 0;
    // Forgets `interactionGroup` when it is still the current one, so no
    // state is applied to the interactions of a scene that is gone.
    virtual void ReleaseInteractionGroup(const InteractionGroup& interactionGroup) = 0;
    // Throws std::out_of_range ("group") for a value that is neither group.
    virtual void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) = 0;
};

} // namespace Orchardy::Scripts::Core::Input
