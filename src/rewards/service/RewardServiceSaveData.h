#pragma once
#include "rewards/records/RewardData.h"
#include "rewards/service/EPromiseState.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Rewards {

// One unfinished promise: {"uid", "data": reward JSON, "state": number} and,
// for a container, "contents": its rewards as they were when it was
// registered, so a restart can open it before (or without) the feature that
// defined it.
struct PromiseData {
    std::string uid;
    RewardData data;
    EPromiseState state = EPromiseState::Registered;
    std::optional<std::vector<RewardData>> contents;
    friend bool operator==(const PromiseData&, const PromiseData&) = default;
};

// The "RewardService" record: {"promisesData": [...]}. An entry that does not
// read (bad reward, state outside 0..3, missing uid) is reported and left out
// so the other promises still come back.
struct RewardServiceSaveData {
    std::vector<PromiseData> promisesData;
};

void to_json(nlohmann::json& json, const RewardServiceSaveData& save);
void from_json(const nlohmann::json& json, RewardServiceSaveData& save);

} // namespace Orchardy::Scripts::Rewards
