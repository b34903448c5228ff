/*
 * Runs the plain storage's balance change first and then calls the derived class's report hook.
 * AddToBalance and SyncBalance have no override here, so this class reports a promised gain once,
 * not again as its icons land.
 */
#include "rewards/currency/ReportedCurrencyStorage.h"

namespace Orchardy::Scripts::Rewards {

ReportedCurrencyStorage::ReportedCurrencyStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker)
    : CurrencyStorage(initAmount, std::move(id)), _broker(broker) {}

void ReportedCurrencyStorage::Add(int32_t addAmount, const std::string& source) {
    CurrencyStorage::Add(addAmount, source);
    PublishGained(addAmount, source);
}

void ReportedCurrencyStorage::AddPromised(int32_t addAmount, const std::string& source) {
    CurrencyStorage::AddPromised(addAmount, source);
    PublishGained(addAmount, source);
}

bool ReportedCurrencyStorage::TrySpend(int32_t subAmount, const std::string& source) {
    // A refused spend leaves before the hook, so it is not reported as spent.
    if (!CurrencyStorage::TrySpend(subAmount, source)) return false;
    PublishSpent(subAmount, source);
    return true;
}

} // namespace Orchardy::Scripts::Rewards
