#pragma once
#include "platform/math/Vector.h"

#include <memory>
#include <optional>
#include <string>

namespace Orchardy::Scripts::MergeField { class IMergeFieldService; }

namespace Orchardy::Scripts::Rewards {

// The one way from merge-field item rewards to the main field, shared by the
// whole application. The merge screen sets `field` when its services start and
// clears it on disposal if it is still its own; while it is empty, such rewards
// go to the pending-reward stack.
class MergeFieldPlacementGateway final {
public:
    std::shared_ptr<MergeField::IMergeFieldService> field;
    // Where placed items fly from.
    platform::Vector3 throwOrigin;
    // The flight style handed to the field (a feature's chest flights set theirs).
    std::optional<std::string> flightFlavor;
    // Whether the last merge-field item grant pushed items to the pending
    // stack; a feature that granted the item flies it to the pending box then.
    bool lastGrantWentToPending = false;

    // True only when a field is present and placed the item.
    bool TryPlace(const std::string& itemId) const;
};

} // namespace Orchardy::Scripts::Rewards
