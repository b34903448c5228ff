#pragma once
#include "events/calendar_run/CalendarEventBalance.h"
#include "rewards/records/RewardData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Events::HatTrick {

// One stage: its time, the field items it asks for (an id may repeat) and the energy it pays.
struct HatTrickStageBalanceData {
    int32_t durationMinutes = 0;
    std::optional<std::vector<std::optional<std::string>>> items;
    int32_t energy = 0;
};

// One variant, named by the calendar run's config id.
struct HatTrickConfigBalanceData {
    std::optional<std::string> configId = std::string();
    double coinFactor = 0.7;
    // Reward rows {"id", "type", "amount"} as the remote balances write them.
    nlohmann::json grandPrize = nlohmann::json::array();
    std::optional<std::vector<std::optional<HatTrickStageBalanceData>>> stages;
};

struct HatTrickBalanceData {
    std::optional<std::vector<std::optional<HatTrickConfigBalanceData>>> configs;
};

void from_json(const nlohmann::json& json, HatTrickStageBalanceData& data);
void from_json(const nlohmann::json& json, HatTrickConfigBalanceData& data);
void from_json(const nlohmann::json& json, HatTrickBalanceData& data);

// Reward rows to reward data: null rows and rows without an id are left out,
// an absent amount counts 1; a new list every call. The seasonal sale uses it too.
struct HatTrickBalanceRewards {
    static std::vector<Rewards::RewardData> ToRewards(const nlohmann::json& rewards);
};

// The hat trick's remote balance "hat_trick_special_event_balance": read once
// remote configuration has loaded, validated whole, and either accepted or
// reported and refused for the rest of the process.
class HatTrickBalance final : public CalendarEventBalance<HatTrickBalance, HatTrickBalanceData> {
public:
    static constexpr const char* REMOTE_KEY = "hat_trick_special_event_balance";
    static constexpr const char* FEATURE = "Hat Trick";
    static constexpr int STAGES_COUNT = 5;
    static constexpr int MAX_ITEMS_PER_STAGE = 3;

    explicit HatTrickBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig);

    const HatTrickConfigBalanceData* Find(const std::string& configId);

    static const HatTrickConfigBalanceData* Find(const HatTrickBalanceData* data, const std::string& configId);
    static std::vector<std::string> Problems(const HatTrickBalanceData* data);
    static void CheckStages(const std::string& name, const std::optional<std::vector<std::optional<HatTrickStageBalanceData>>>& stages,
                            std::vector<std::string>& problems);
};

} // namespace Orchardy::Scripts::Events::HatTrick
