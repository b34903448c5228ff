#include "rewards/currency/GemsStorage.h"

#include "platform/rx/MessageBroker.h"
#include "rewards/currency/GemsGainedAnalyticMessage.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"

namespace Orchardy::Scripts::Rewards {

using namespace Analytics::AnalyticMessages::Global;

GemsStorage::GemsStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker)
    : CurrencyStorage(initAmount, std::move(id)), _broker(broker) {}

void GemsStorage::Add(int32_t addAmount, const std::string& source) {
    CurrencyStorage::Add(addAmount, source);
    PublishGained(addAmount, source);
}

void GemsStorage::AddPromised(int32_t addAmount, const std::string& source) {
    CurrencyStorage::AddPromised(addAmount, source);
    PublishGained(addAmount, source);
}

// A spend of nothing succeeds without a report: gem spends count purchases.
bool GemsStorage::TrySpend(int32_t subAmount, const std::string& source) {
    if (!CurrencyStorage::TrySpend(subAmount, source)) return false;
    if (subAmount >= 1) _broker.Publish(GemsSpentAnalyticMessage(subAmount, amount(), source));
    return true;
}

void GemsStorage::PublishGained(int32_t addAmount, const std::string& source) {
    _broker.Publish(GemsGainedAnalyticMessage(addAmount, promisedAmount(), source));
}

} // namespace Orchardy::Scripts::Rewards
