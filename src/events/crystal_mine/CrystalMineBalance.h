#pragma once
#include "events/calendar_run/CalendarEventBalance.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Events::CrystalMine {

// A mission's reward as the remote balance writes it: {"id", "type", "amount"}.
struct CrystalMineRewardJson {
    std::optional<std::string> id = std::string();
    std::optional<std::string> type = std::string();
    int32_t amount = 1;
};

// One mission: the currency it needs on top of the earlier missions' targets.
struct CrystalMineMissionBalanceData {
    int32_t target = 0;
    std::optional<CrystalMineRewardJson> reward = CrystalMineRewardJson{};

    Rewards::RewardData GetReward() const;
};

// One variant, named by the calendar run's config id. The last mission is the grand prize.
struct CrystalMineConfigBalanceData {
    std::optional<std::string> configId = std::string();
    int32_t mergeLevelOffset = 4;
    double ordersFactor = 0.35;
    double bubbleFactor = 1.0;
    std::optional<std::vector<std::optional<CrystalMineMissionBalanceData>>> missions =
        std::vector<std::optional<CrystalMineMissionBalanceData>>{};

    int32_t missionCount() const { return missions ? static_cast<int32_t>(missions->size()) : 0; }
    // Null for an index past the list or an empty row.
    const CrystalMineMissionBalanceData* MissionAt(int32_t index) const;
};

struct CrystalMineBalanceData {
    std::optional<std::vector<std::optional<CrystalMineConfigBalanceData>>> configs =
        std::vector<std::optional<CrystalMineConfigBalanceData>>{};
};

void from_json(const nlohmann::json& json, CrystalMineRewardJson& data);
void from_json(const nlohmann::json& json, CrystalMineMissionBalanceData& data);
void from_json(const nlohmann::json& json, CrystalMineConfigBalanceData& data);
void from_json(const nlohmann::json& json, CrystalMineBalanceData& data);

// The mine's remote balance "crystal_mine_balance": read once remote
// configuration has loaded, validated whole, and either accepted or reported
// and refused for the rest of the launch.
class CrystalMineBalance final : public CalendarEventBalance<CrystalMineBalance, CrystalMineBalanceData> {
public:
    static constexpr const char* REMOTE_KEY = "crystal_mine_balance";
    static constexpr const char* FEATURE = "Crystal Mine";

    explicit CrystalMineBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    const CrystalMineConfigBalanceData* Find(const std::string& configId);

    static const CrystalMineConfigBalanceData* Find(const CrystalMineBalanceData* data, const std::string& configId);
    static std::vector<std::string> Problems(const CrystalMineBalanceData* data);
};

} // namespace Orchardy::Scripts::Events::CrystalMine
