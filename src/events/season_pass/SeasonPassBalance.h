#pragma once
#include "events/calendar_run/CalendarEventBalance.h"
#include "events/season_pass/SeasonPassConfigRepository.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Events::SeasonPass {

// Reward rows keep their raw entries (nulls included) so the checks can tell
// a row's entries from the rewards they convert to.
using RawRewardList = std::optional<std::vector<nlohmann::json>>;

struct SeasonPassOfferBalanceData {
    std::string skuBase;
    RawRewardList rewards;

    const std::string& sku() const { return skuBase; }
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && storeSku == skuBase; }
    std::vector<Rewards::RewardData> GetRewards() const;
};

struct SeasonPassLevelBalanceData {
    int32_t points = 0;
    RawRewardList freeRewards;
    RawRewardList premiumRewards;
};

struct SeasonPassEndlessLevelBalanceData {
    int32_t points = 0;
    RawRewardList rewards;
};

struct SeasonPassTaskBalanceData {
    int32_t goal = 0;
    int32_t rewardPoints = 0;
    bool isBonus = false;
};

struct SeasonPassTaskGroupBalanceData {
    ESeasonPassTaskType type = ESeasonPassTaskType::EarnCoins;
    std::optional<std::vector<std::optional<SeasonPassTaskBalanceData>>> tasks;
};

// "season_pass_special_event_balance". Absent lists stay absent and null rows
// stay missing rows, so the checks can name them.
struct SeasonPassBalanceData {
    int32_t minHoursToJoin = 0;
    int32_t deluxePurchasePoints = 0;
    double deluxePointsMultiplier = 1;
    std::optional<SeasonPassOfferBalanceData> vipOffer = SeasonPassOfferBalanceData{};
    std::optional<SeasonPassOfferBalanceData> deluxeOffer = SeasonPassOfferBalanceData{};
    std::optional<SeasonPassOfferBalanceData> vipToDeluxeOffer = SeasonPassOfferBalanceData{};
    std::optional<std::vector<std::optional<SeasonPassLevelBalanceData>>> levels;
    std::optional<std::vector<std::optional<SeasonPassEndlessLevelBalanceData>>> endlessLevels;
    std::optional<SeasonPassTaskBalanceData> repeatableTask = SeasonPassTaskBalanceData{};
    std::optional<std::vector<std::optional<SeasonPassTaskGroupBalanceData>>> dailyTasks;
};

// Task types are read as their numbers or their names.
void from_json(const nlohmann::json& j, ESeasonPassTaskType& type);
void from_json(const nlohmann::json& j, SeasonPassOfferBalanceData& d);
void from_json(const nlohmann::json& j, SeasonPassLevelBalanceData& d);
void from_json(const nlohmann::json& j, SeasonPassEndlessLevelBalanceData& d);
void from_json(const nlohmann::json& j, SeasonPassTaskBalanceData& d);
void from_json(const nlohmann::json& j, SeasonPassTaskGroupBalanceData& d);
void from_json(const nlohmann::json& j, SeasonPassBalanceData& d);

class SeasonPassBalanceRewards {
public:
    // Missing entries and blank ids are left out, in list order.
    static std::vector<Rewards::RewardData> ToRewards(const RawRewardList& rewards);
};

// Reads the balance once per start of the game, on its first use after remote
// configuration has loaded; a broken balance keeps the pass off until the
// next start. It also owns the three offer SKUs for late deliveries, which it
// hands to its owner.
class SeasonPassBalance final : public CalendarEventBalance<SeasonPassBalance, SeasonPassBalanceData>,
                                public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "season_pass_special_event_balance";
    static constexpr const char* FEATURE = "Season Pass";
    static constexpr int LEVEL_REWARD_SLOTS = 2;
    static constexpr ESeasonPassTaskType REPEATABLE_TASK_TYPE = ESeasonPassTaskType::MakeMerges;

    using LateDelivery = std::function<bool(const SeasonPassOfferBalanceData&)>;

    SeasonPassBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig, LateDelivery lateDelivery);

    const SeasonPassConfigRepository& config();

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    static const SeasonPassOfferBalanceData* Find(const SeasonPassBalanceData* data, const std::string& sku);
    static std::vector<std::string> Problems(const SeasonPassBalanceData* data);
    static bool IsValid(const SeasonPassBalanceData* data) { return Problems(data).empty(); }
    static void CheckOffer(const std::string& name, const std::optional<SeasonPassOfferBalanceData>& offer,
                           std::vector<std::string>& problems);
    static void CheckSlots(const std::string& name, const RawRewardList& rewards, int min, std::vector<std::string>& problems);

private:
    friend CalendarEventBalance;
    void OnAccepted() { _config = SeasonPassConfigRepository(&*_data); }

    LateDelivery _lateDelivery;
    SeasonPassConfigRepository _config;
};

} // namespace Orchardy::Scripts::Events::SeasonPass
