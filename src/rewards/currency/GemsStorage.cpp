/*
 * Turns changes of the gems balance into analytics messages. The reporting base decides when a
 * change is reported, and the two hooks here choose the message and its numbers.
 */
#include "rewards/currency/GemsStorage.h"

#include "platform/rx/MessageBroker.h"
#include "rewards/currency/GemsGainedAnalyticMessage.h"
#include "rewards/currency/GemsSpentAnalyticMessage.h"

namespace Orchardy::Scripts::Rewards {

using namespace Analytics::AnalyticMessages::Global;

GemsStorage::GemsStorage(int32_t initAmount, std::string id, rx::MessageBroker& broker)
    : ReportedCurrencyStorage(initAmount, std::move(id), broker) {}

void GemsStorage::PublishGained(int32_t addAmount, const std::string& source) {
    // The promised balance already includes this gain, while after AddPromised the shown one still
    // lags behind.
    broker().Publish(GemsGainedAnalyticMessage(addAmount, promisedAmount(), source));
}

// A spend of nothing succeeds without a report: gem spends count purchases.
void GemsStorage::PublishSpent(int32_t subAmount, const std::string& source) {
    if (subAmount >= 1) broker().Publish(GemsSpentAnalyticMessage(subAmount, amount(), source));
}

} // namespace Orchardy::Scripts::Rewards
