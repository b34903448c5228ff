#pragma once
#include "merge_field/ItemDescriptor.h"

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

// "booster_used": the booster and what it was used on (a pot's position for the brew skipper).
struct BoosterUsedAnalyticMessage {
    std::string id;
    std::string categoryId;
    int32_t level = 0;
    std::string targetItemId;
    bool operator==(const BoosterUsedAnalyticMessage&) const = default;
};

// "mortar_used": the item ground.
struct MortarUsedAnalyticMessage {
    ItemDescriptor itemDescriptor;
    bool operator==(const MortarUsedAnalyticMessage&) const = default;
};

// "flask_fed": the flask before the feed and the item fed.
struct FlaskFedAnalyticMessage {
    int32_t valuability = 0;
    int32_t level = 0;
    float progress = 0;
    ItemDescriptor itemDescriptor;
    bool operator==(const FlaskFedAnalyticMessage&) const = default;
};

// "flask_claimed": the flask as it stood when broken open, before it was emptied.
struct FlaskClaimedAnalyticMessage {
    int32_t valuability = 0;
    int32_t level = 0;
    float progress = 0;
    bool operator==(const FlaskClaimedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::MergeField
