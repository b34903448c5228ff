#include "rewards/currency/CoinStorage.h"

#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinsGainedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"

namespace Orchardy::Scripts::Rewards {

using namespace Analytics::AnalyticMessages::Global;

CoinStorage::CoinStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker)
    : CurrencyStorage(initAmount, std::move(id)), _broker(broker) {}

void CoinStorage::Add(int32_t addAmount, const std::string& source) {
    CurrencyStorage::Add(addAmount, source);
    PublishGained(addAmount, source);
}

void CoinStorage::AddPromised(int32_t addAmount, const std::string& source) {
    CurrencyStorage::AddPromised(addAmount, source);
    PublishGained(addAmount, source);
}

// Every successful spend is reported, one of 0 included.
bool CoinStorage::TrySpend(int32_t subAmount, const std::string& source) {
    if (!CurrencyStorage::TrySpend(subAmount, source)) return false;
    _broker.Publish(CoinsSpentAnalyticMessage(subAmount, amount(), source));
    return true;
}

void CoinStorage::PublishGained(int32_t addAmount, const std::string& source) {
    _broker.Publish(CoinsGainedAnalyticMessage(addAmount, promisedAmount(), source));
}

} // namespace Orchardy::Scripts::Rewards
