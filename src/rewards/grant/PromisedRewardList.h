#pragma once
#include "rewards/records/PendingRewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace Orchardy::Scripts::Rewards {

// The promised rewards as the save keeps them: an array of older records,
// each object led by its embedded type name. Reading goes through a closed
// type registry, so a stored text can only ever yield reward records; an
// entry that does not read is logged and dropped, the others survive.
struct PromisedRewardList {
    // The one type name entries carry.
    static constexpr const char* kEntryTypeName = "Orchardy::Scripts::Rewards::PendingRewardData";

    std::vector<PendingRewardData> rewards;
};

void to_json(nlohmann::json& json, const PromisedRewardList& list);
void from_json(const nlohmann::json& json, PromisedRewardList& list);

} // namespace Orchardy::Scripts::Rewards
