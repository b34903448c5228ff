#pragma once
#include "core/time/DateTime.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace Orchardy::Scripts::MergeField {

// The saved form of a field item. Unset date-times are the zero date.
struct FieldItemState {
    std::string itemId;
    int32_t charges = 0;
    Core::DateTime cooldownEnd{};
    Core::DateTime cooldownStart{};
    bool isBubbled = false;
    float bubbleDurationLeft = 0;
    int32_t totalUsedCharges = 0;
    Core::DateTime idleCooldownEnd{};
    Core::DateTime idleCooldownStart{};

    bool operator==(const FieldItemState&) const = default;
};

// Members by their names; missing members keep their defaults, members of
// the wrong kind fail the read.
void to_json(nlohmann::json& j, const FieldItemState& s);
void from_json(const nlohmann::json& j, FieldItemState& s);

} // namespace Orchardy::Scripts::MergeField
