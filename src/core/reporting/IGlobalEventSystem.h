#pragma once
#include <string_view>

namespace Orchardy::Scripts::Core {

// Switches the UI's event handling as a whole (input gating turns it off
// while windows animate). `source` names the caller, for diagnostics only.
class IGlobalEventSystem {
public:
    virtual ~IGlobalEventSystem() = default;
    virtual void SetActive(bool isOn, std::string_view source) = 0;
};

} // namespace Orchardy::Scripts::Core
