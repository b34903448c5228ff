#pragma once
#include "platform/math/Vector.h"

#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField {

class HexCell;

// A pending reward item landed in `cell`; the view flies it from `position` with the named flight (none: default).
struct PendingItemPlacement {
    HexCell* cell = nullptr;
    platform::Vector3 position{};
    std::optional<std::string> flightFlavor;
};

} // namespace Orchardy::Scripts::MergeField
