#pragma once
#include <string>

namespace Orchardy::Scripts::Core {

// Content address of a reward tooltip template (its root carries the reward tooltip view).
struct TooltipAssetRef {
    std::string address;

    bool operator==(const TooltipAssetRef&) const = default;
};

} // namespace Orchardy::Scripts::Core
