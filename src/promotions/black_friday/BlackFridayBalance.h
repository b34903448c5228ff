#pragma once
#include "rewards/records/RewardData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Promotions {

// A single reward as the server writes it; a null id or type reads as "".
struct BlackFridayRewardJson {
    std::string id;
    std::string type;
    int32_t amount = 1;

    Rewards::RewardData ToReward() const { return Rewards::RewardData(id, amount, type); }
};

struct BlackFridayGeneralBalanceData {
    int32_t saleStartDayOffset = 3;
    int32_t minPlayerLevel = 8;
    float chorePriceMultiplier = 1.1f;
    float chorePriceMultiplierPayers = 1.2f;
    float chorePriceMultiplierSale = 1.2f;
    float chorePriceMultiplierSalePayers = 1.4f;
    // A player with more purchases than this counts as a payer.
    int32_t payerMinPurchases = 5;
};

struct BlackFridayStampCardVariantBalanceData {
    int32_t stamps = 0;
    // Kept as the server sent it: a blank entry must still count against the card.
    nlohmann::json grandPrize = nlohmann::json::array();

    std::vector<Rewards::RewardData> GetGrandPrize() const;
};

struct BlackFridayStampCardBalanceData {
    // A player with more purchases than this gets the big card.
    int32_t bigCardMinPurchases = 10;
    std::optional<std::vector<std::optional<BlackFridayStampCardVariantBalanceData>>> cards =
        std::vector<std::optional<BlackFridayStampCardVariantBalanceData>>{};

    // The first card of `stamps` slots; null without one.
    const BlackFridayStampCardVariantBalanceData* Find(int32_t stamps) const;
};

struct BlackFridayMarketSlotBalanceData {
    static constexpr const char* COINS = "coins";
    static constexpr const char* GEMS = "gems";

    std::optional<BlackFridayRewardJson> reward = BlackFridayRewardJson{};
    std::string currency = GEMS;
    int32_t price = 0;
    int32_t dailyLimit = 1;

    Rewards::RewardData GetReward() const;
};

struct BlackFridayMarketBalanceData {
    std::optional<std::vector<std::optional<BlackFridayMarketSlotBalanceData>>> slots =
        std::vector<std::optional<BlackFridayMarketSlotBalanceData>>{};
};

struct BlackFridaySamePriceStepBalanceData {
    nlohmann::json rewards = nlohmann::json::array();

    std::vector<Rewards::RewardData> GetRewards() const;
};

struct BlackFridaySamePriceActivationBalanceData {
    // Days from the UTC date of the run's start on which this offer opens.
    int32_t dayOffset = 0;
    std::optional<std::vector<std::optional<BlackFridaySamePriceStepBalanceData>>> steps =
        std::vector<std::optional<BlackFridaySamePriceStepBalanceData>>{};
};

struct BlackFridaySamePriceBalanceData {
    int32_t durationHours = 12;
    std::string sku;
    std::optional<std::vector<std::optional<BlackFridaySamePriceActivationBalanceData>>> activations =
        std::vector<std::optional<BlackFridaySamePriceActivationBalanceData>>{};
};

// A section the server sent as null stays none, so validation can name it.
struct BlackFridayBalanceData {
    std::optional<BlackFridayGeneralBalanceData> general = BlackFridayGeneralBalanceData{};
    std::optional<BlackFridayStampCardBalanceData> stampCard = BlackFridayStampCardBalanceData{};
    std::optional<BlackFridayMarketBalanceData> market = BlackFridayMarketBalanceData{};
    std::optional<BlackFridaySamePriceBalanceData> samePrice = BlackFridaySamePriceBalanceData{};

    // None for a value that is not an object or has fields of the wrong type.
    static std::optional<BlackFridayBalanceData> FromJson(const nlohmann::json& value);
};

// The seasonal sale's remote tuning, read once per launch after remote
// configuration has loaded and kept only when it is valid as a whole; also
// the sale's handler for same-price purchases the store delivers late.
class BlackFridayBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    using GrantLateDeliveryFn = std::function<bool(const std::string& sku)>;

    static constexpr const char* REMOTE_KEY = "black_friday_balance";
    static constexpr std::array<int32_t, 2> STAMP_CARD_SIZES{3, 6};
    static constexpr int MAX_GRAND_PRIZE_REWARDS = 4;
    static constexpr int MARKET_SLOTS = 9;
    static constexpr int SAME_PRICE_STEPS = 3;
    static constexpr int MAX_SAME_PRICE_REWARDS = 4;

    BlackFridayBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig, GrantLateDeliveryFn grantLateDelivery);

    // None before remote configuration has loaded and for a rejected balance.
    const std::optional<BlackFridayBalanceData>& data();
    bool isRead() const { return _isRead; }

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

    // Every problem in reading order; only the first is reported.
    static std::vector<std::string> Problems(const std::optional<BlackFridayBalanceData>& data);

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    GrantLateDeliveryFn _grantLateDelivery;
    std::optional<BlackFridayBalanceData> _data;
    bool _isRead = false;
};

} // namespace Orchardy::Scripts::Promotions
