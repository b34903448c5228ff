/*
 * Turns coin gains and spends into analytics messages on the broker, each carrying the amount, a
 * balance and the source. Keeping the balances is left to the base class.
 */
#include "rewards/currency/CoinStorage.h"

#include "platform/rx/MessageBroker.h"
#include "rewards/currency/CoinsGainedAnalyticMessage.h"
#include "rewards/currency/CoinsSpentAnalyticMessage.h"

namespace Orchardy::Scripts::Rewards {

using namespace Analytics::AnalyticMessages::Global;

CoinStorage::CoinStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker)
    : ReportedCurrencyStorage(initAmount, std::move(id), broker) {}

void CoinStorage::PublishGained(int32_t addAmount, const std::string& source) {
    // The promised balance is sent, so coins still in flight count: with 10 shown and 30 promised,
    // it is 30.
    broker().Publish(CoinsGainedAnalyticMessage(addAmount, promisedAmount(), source));
}

// Every successful spend is reported, one of 0 included.
void CoinStorage::PublishSpent(int32_t subAmount, const std::string& source) {
    broker().Publish(CoinsSpentAnalyticMessage(subAmount, amount(), source));
}

} // namespace Orchardy::Scripts::Rewards
