#pragma once
#include "rewards/records/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::SpecialEvents::WelcomeBack {

// One reward of a tier as the balance wrote it.
struct WelcomeBackRewardJson {
    std::string id;
    std::string type;
    int32_t amount = 1;
};

struct WelcomeBackTierBalanceData {
    int32_t minDays = 0;
    // None: the balance has no list. Null entries stay as missing ones.
    std::optional<std::vector<std::optional<WelcomeBackRewardJson>>> rewards;

    // The rewards in list order, without nulls and blank ids.
    std::vector<Rewards::RewardData> GetRewards() const;
};

struct WelcomeBackExtraOrdersBalanceData {
    // No extra orders when the panel holds more ordinary orders than this.
    int32_t maxPanelOrders = 6;
    // An order priced below this counts as cheap.
    int32_t cheapOrderPrice = 100;
    // How many cheap orders the panel should hold after a claim.
    int32_t count = 2;
};

struct WelcomeBackBalanceData {
    int32_t minLevel = 8;
    std::optional<std::vector<std::optional<WelcomeBackTierBalanceData>>> tiers;
    std::optional<WelcomeBackExtraOrdersBalanceData> extraOrders = WelcomeBackExtraOrdersBalanceData{};
};

void from_json(const nlohmann::json& j, WelcomeBackRewardJson& d);
void from_json(const nlohmann::json& j, WelcomeBackTierBalanceData& d);
void from_json(const nlohmann::json& j, WelcomeBackExtraOrdersBalanceData& d);
void from_json(const nlohmann::json& j, WelcomeBackBalanceData& d);

// "welcome_back_balance", read once per process after remote configuration
// has loaded; a balance with any problem is reported and the feature stays
// silent until the next start.
class WelcomeBackBalance {
public:
    static constexpr const char* REMOTE_KEY = "welcome_back_balance";
    static constexpr int MAX_REWARDS_PER_TIER = 4;

    explicit WelcomeBackBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig);

    // Reads on first use once remote configuration has loaded; none before that or when rejected.
    const WelcomeBackBalanceData* data();

    // 1-based number of the highest tier reached by the days away; 0 for none
    // (no data, no tiers, or a level below the balance's minimum).
    static int TierFor(const WelcomeBackBalanceData* data, int daysAway, int level);
    static const WelcomeBackTierBalanceData* Find(const WelcomeBackBalanceData* data, int tier);
    static std::vector<std::string> Problems(const WelcomeBackBalanceData* data);

private:
    std::shared_ptr<const Core::IRemoteConfigService> _remoteConfig;
    std::optional<WelcomeBackBalanceData> _data;
    bool _isRead = false;
};

} // namespace Orchardy::Scripts::SpecialEvents::WelcomeBack
