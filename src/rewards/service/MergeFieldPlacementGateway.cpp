/*
 * Hands one item to the current field with the shared origin and flight style, and treats any
 * status other than Success as a refusal.
 */
#include "rewards/service/MergeFieldPlacementGateway.h"

#include "merge_field/service/IMergeFieldService.h"

namespace Orchardy::Scripts::Rewards {

bool MergeFieldPlacementGateway::TryPlace(const std::string& itemId) const {
    if (!field) return false;
    return field->TryPlacePendingRewardItem(itemId, throwOrigin, flightFlavor) == MergeField::EActionStatus::Success;
}

} // namespace Orchardy::Scripts::Rewards
