/*
 * Decides what a collected item pays. It looks the item and its category up in the shared data,
 * then either promises the amount to the currency's storage and returns a payout, or grants a
 * reward when no storage has that name. The caller must settle the returned payout, since only the
 * promise has been booked by then.
 */
#include "events/mini_merge/collect/MiniMergeCurrencyCollector.h"

#include "events/mini_merge/collect/MiniMergeCurrencyPayout.h"
#include "events/mini_merge/tables/MiniMergeSharedData.h"

#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/records/RewardData.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <exception>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

std::shared_ptr<MiniMergeCurrencyPayout> MiniMergeCurrencyCollector::TryCollect(const std::string& itemId) const {
    if (itemId.empty()) return nullptr;
    const MiniMergeSharedData* data = _sharedData ? _sharedData() : nullptr;
    const MiniMergeSharedItem* item = data ? data->TryGetItem(itemId) : nullptr;
    // Zero and negative amounts stop here, so a payout starts with at least 1 to settle.
    if (!item || item->amount <= 0) return nullptr;
    const MiniMergeSharedCategory* category = data->TryGetCategory(item->categoryId);
    // Only categories of the currency type that name a currency can pay; other items leave without
    // a log.
    if (!category || category->type != MergeField::EItemType::Currency || category->currency.empty()) return nullptr;
    std::shared_ptr<Rewards::ICurrencyStorage> storage = _storageByCurrencyName ? _storageByCurrencyName(category->currency) : nullptr;
    if (!storage) {
        GrantAsReward(*item, *category);
        return nullptr;
    }
    // Comes before the return, which moves the storage into the payout. The payout later adds the
    // same amount to the balance in parts.
    storage->AddPromised(item->amount, GRANT_SOURCE);
    return std::make_shared<MiniMergeCurrencyPayout>(std::move(storage), category->currency, item->amount);
}

void MiniMergeCurrencyCollector::GrantAsReward(const MiniMergeSharedItem& item, const MiniMergeSharedCategory& category) const {
    // A missing reward id and a blank one are treated alike.
    const std::string rewardId = item.rewardId.value_or("");
    if (rewardId.empty()) {
        platform::Log::Error("[MiniMergeCurrencyCollector] no currency storage named '{}' for collected item '{}', and its 'RewardId' column "
                             "is blank — nothing granted. A chain whose currency is not a core storage must name the reward it pays.",
                             category.currency, item.id);
        return;
    }
    if (!_rewardService) {
        platform::Log::Error("[MiniMergeCurrencyCollector] collected item '{}' pays reward '{}' of type '{}', but no reward service is wired "
                             "— nothing granted.",
                             item.id, rewardId, category.currency);
        return;
    }
    // An exception from registering or granting is logged here and does not reach the collect
    // subscription that called TryCollect.
    try {
        const auto promise = _rewardService->Register(Rewards::RewardData(rewardId, item.amount, category.currency));
        if (promise) promise->Grant(false);
    } catch (const std::exception& e) {
        platform::Log::Error("[MiniMergeCurrencyCollector] failed to grant reward '{}' {}'{}': {}. Check the shared categories tab's currency "
                             "column and the reward config.",
                             rewardId, fmt::format("(type '{}', count {}) for collected item ", category.currency, item.amount), item.id,
                             e.what());
    }
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
