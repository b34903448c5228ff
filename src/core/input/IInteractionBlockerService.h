#pragma once
#include "core/input/EInputGroup.h"
#include "core/input/EInputGroupState.h"

#include <string>

namespace Orchardy::Scripts::Core::Input {

// Where features switch input groups. Requests are remembered and applied
// at once, except while a window is opening or closing: then both groups
// are held off and the remembered states apply when the last window
// animation ends.
class IInteractionBlockerService {
public:
    virtual ~IInteractionBlockerService() = default;

    // `source` names the caller, for diagnostics.
    virtual void SetInputGroupState(EInputGroup group, EInputGroupState state, std::string source) = 0;
    // The non-UI state last asked for, not the one applied.
    virtual EInputGroupState nonUiCachedState() const = 0;
};

} // namespace Orchardy::Scripts::Core::Input
