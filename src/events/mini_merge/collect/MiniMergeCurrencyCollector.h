#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {
class ICurrencyStorage;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeCurrencyPayout;
class MiniMergeSharedData;
struct MiniMergeSharedCategory;
struct MiniMergeSharedItem;

// Pays a collected consumable: into the storage its chain's currency names,
// promised at once and shown through the returned payout, or, for a currency
// with no storage, as the reward its row names.
class MiniMergeCurrencyCollector {
public:
    static constexpr const char* GRANT_SOURCE = "MiniMergeFieldItemCollected";
    using SharedData = std::function<const MiniMergeSharedData*()>;
    using StorageByCurrencyName = std::function<std::shared_ptr<Rewards::ICurrencyStorage>(const std::string&)>;

    MiniMergeCurrencyCollector(SharedData sharedData, StorageByCurrencyName storageByCurrencyName,
                               std::shared_ptr<Rewards::IRewardService> rewardService)
        : _sharedData(std::move(sharedData)), _storageByCurrencyName(std::move(storageByCurrencyName)),
          _rewardService(std::move(rewardService)) {}

    // Null when nothing is paid into a storage (no such consumable, worth
    // nothing, or paid as a reward).
    std::shared_ptr<MiniMergeCurrencyPayout> TryCollect(const std::string& itemId) const;

private:
    void GrantAsReward(const MiniMergeSharedItem& item, const MiniMergeSharedCategory& category) const;

    SharedData _sharedData;
    StorageByCurrencyName _storageByCurrencyName;
    std::shared_ptr<Rewards::IRewardService> _rewardService;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
