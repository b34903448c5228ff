#pragma once
#include "core/input/EInputGroupState.h"

#include <string>

namespace Orchardy::Scripts::Core::Input {

// A remembered group state and the trail of sources that led to it, newest
// first, joined by " -> ". The trail is kept for whoever diagnoses a stuck
// input; nothing reads it for decisions.
struct InputGroupStateCache {
    EInputGroupState state = EInputGroupState::Enabled;
    std::string source;
};

} // namespace Orchardy::Scripts::Core::Input
