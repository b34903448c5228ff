#pragma once
#include "rewards/records/PendingRewardData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orchardy::Scripts::Events::Vitrage {

// One mission: the currency it costs (spent, not cumulative), what it pays,
// and what it adds while a bonus time runs.
struct VitrageMissionData {
    int32_t targetPoints = 0;
    std::vector<Rewards::PendingRewardData> rewards;
    std::vector<Rewards::PendingRewardData> bonusRewards;
};

// The missions of one run in play order, and the picture's grand prize.
struct VitrageProgressData {
    std::vector<VitrageMissionData> missions;
    std::vector<Rewards::PendingRewardData> GrandPrize;
};

// The built-in missions, the same in every run; each call builds them anew.
class VitrageProgressDataConfig {
public:
    VitrageProgressData GetProgressData() const;
};

// One picture of the list: a calendar run whose config id equals `vitrageId`
// shows it; `vitrageAssetRef` is the asset id of its view template.
struct VitrageConfig {
    std::string vitrageId;
    std::string vitrageAssetRef;
};

// The "VitrageSpecialEventConfig" asset: the pictures, by picture index.
struct VitrageSpecialEventConfig {
    std::vector<VitrageConfig> vitrages;

    // {"vitrages": [{"vitrageId", "vitrageAssetRef"}]}; nullopt with the reason for anything else.
    static std::optional<VitrageSpecialEventConfig> Read(std::string_view json, std::string* problem = nullptr);
};

} // namespace Orchardy::Scripts::Events::Vitrage
