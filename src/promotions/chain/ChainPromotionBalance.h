#pragma once
#include "rewards/records/PendingRewardData.h"
#include "rewards/records/RewardData.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"

#include <nlohmann/json_fwd.hpp>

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

// A reward as the server writes it: {"id", "type", "amount"}; kept in this
// form in the running chain so a replaced reward is saved where it stood.
struct ChainPromotionRewardJson {
    std::string id;
    std::string type;
    int32_t amount = 1;

    Rewards::RewardData ToReward() const { return Rewards::RewardData(id, amount, type); }
};

struct ChainPromotionMissionBalanceData {
    int32_t targetPoints = 0;
    std::optional<ChainPromotionRewardJson> reward = ChainPromotionRewardJson{};

    Rewards::RewardData GetReward() const;
};

struct ChainPromotionCardBalanceData {
    int32_t progressPoints = 0;
    std::string skuBase;
    // Null entries of the server's list stay none, so they can be skipped.
    std::vector<std::optional<ChainPromotionRewardJson>> rewards;

    bool isFree() const { return skuBase.empty(); }
    const std::string& sku() const { return skuBase; }
    // The rewards in order, without null entries and blank ids.
    std::vector<Rewards::RewardData> GetRewards() const;
    bool Sells(const std::string& storeSku) const { return !storeSku.empty() && skuBase == storeSku; }
};

struct ChainPromotionChainData {
    std::string configId;
    std::vector<std::optional<ChainPromotionMissionBalanceData>> missions;
    std::vector<std::optional<ChainPromotionCardBalanceData>> cards;
};

struct ChainPromotionBalanceData {
    int32_t introDurationDays = 1;
    int32_t introUnlockAfterDay = 0;
    std::vector<std::optional<ChainPromotionChainData>> chains;
};

void to_json(nlohmann::json& out, const ChainPromotionRewardJson& reward);
void from_json(const nlohmann::json& in, ChainPromotionRewardJson& reward);
void to_json(nlohmann::json& out, const ChainPromotionMissionBalanceData& mission);
void from_json(const nlohmann::json& in, ChainPromotionMissionBalanceData& mission);
void to_json(nlohmann::json& out, const ChainPromotionCardBalanceData& card);
void from_json(const nlohmann::json& in, ChainPromotionCardBalanceData& card);
void to_json(nlohmann::json& out, const ChainPromotionChainData& chain);
// A wrong type throws nlohmann's type error.
void from_json(const nlohmann::json& in, ChainPromotionChainData& chain);
void from_json(const nlohmann::json& in, ChainPromotionBalanceData& balance);

// The running chain with its place in the cards and the missions; both wrap.
struct ChainPromotionData {
    std::optional<ChainPromotionChainData> chain;
    int32_t currentMissionId = 0;
    int32_t currentMissionPoints = 0;
    int32_t currentCardId = 0;

    // At least one card and one mission.
    bool hasChain() const;
    int cardCount() const { return chain ? static_cast<int>(chain->cards.size()) : 0; }
    int missionCount() const { return chain ? static_cast<int>(chain->missions.size()) : 0; }
    // Null without a chain, or for a null entry of a record.
    const ChainPromotionCardBalanceData* CardAt(int offset) const;
    const ChainPromotionCardBalanceData* currentCard() const { return CardAt(0); }
    const ChainPromotionMissionBalanceData* currentMission() const;
    int currentCardIndex() const;
    void AdvanceCard();
    // Completes the current mission when its points are reached, carrying the
    // rest to the next one; callers repeat it until it answers false.
    bool TryCompleteMission(std::optional<ChainPromotionMissionBalanceData>& completed, int& completedId);
};

// The chain promotion's remote balance, read once per launch after remote
// configuration loaded, and the promotion's real-money delivery handler.
class ChainPromotionBalance final : public Shop::IRealMoneyDeliveryHandler {
public:
    static constexpr const char* REMOTE_KEY = "chain_promotion_balance";
    static constexpr const char* INTRO_CONFIG_ID = "chain_promotion_config_intro";

    ChainPromotionBalance(std::shared_ptr<Core::IRemoteConfigService> remoteConfig,
                          std::function<bool(const std::string&)> isRunningChainSku,
                          std::function<bool(const std::string&)> grantLateDelivery);

    const std::optional<ChainPromotionBalanceData>& data();
    bool isRead() const { return _isRead; }

    // A deep copy, so the service may change its chain without touching the balance.
    std::optional<ChainPromotionChainData> CopyChain(const std::string& configId);

    static const ChainPromotionChainData* Find(const std::optional<ChainPromotionBalanceData>& data,
                                               const std::string& configId);
    static const ChainPromotionCardBalanceData* FindCard(const std::optional<ChainPromotionBalanceData>& data,
                                                         const std::string& sku);
    static const ChainPromotionCardBalanceData* FindCard(const std::optional<ChainPromotionChainData>& chain,
                                                         const std::string& sku);
    static bool IsValid(const std::optional<ChainPromotionBalanceData>& data);

    bool OwnsSku(const std::string& sku) override;
    bool GrantLateDelivery(const std::string& sku) override;

private:
    std::shared_ptr<Core::IRemoteConfigService> _remoteConfig;
    std::function<bool(const std::string&)> _isRunningChainSku;
    std::function<bool(const std::string&)> _grantLateDelivery;
    std::optional<ChainPromotionBalanceData> _data;
    bool _isRead = false;
};

// The form records kept before the chain itself was saved.
struct ChainPromotionLegacyMissionData {
    int32_t targetPoints = 0;
    std::optional<Rewards::PendingRewardData> reward;
};
struct ChainPromotionLegacyOfferData {
    std::string sku;
    std::vector<Rewards::PendingRewardData> freeRewards;
    int32_t progressPoints = 0;
};

// None when either list is missing or empty.
std::optional<ChainPromotionChainData> MigrateLegacyChain(const std::optional<std::vector<ChainPromotionLegacyMissionData>>& missions,
                                                          const std::optional<std::vector<ChainPromotionLegacyOfferData>>& offers);
ChainPromotionRewardJson ToJson(const Rewards::PendingRewardData& legacy);
// Missing or null fields keep their defaults; a reward that cannot be read is left out.
void from_json(const nlohmann::json& json, ChainPromotionLegacyMissionData& mission);
void from_json(const nlohmann::json& json, ChainPromotionLegacyOfferData& offer);

} // namespace Orchardy::Scripts::Promotions
