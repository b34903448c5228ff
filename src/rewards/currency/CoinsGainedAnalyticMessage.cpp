/*
 * Writes a coin gain as text for logs and comparison by eye, with the amount first, then the coins
 * balance and the source.
 */
#include "rewards/currency/CoinsGainedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

std::string CoinsGainedAnalyticMessage::ToString() const {
    return RecordText("CoinsGainedAnalyticMessage").Field("count", count_).Field("coins", coins_).Field("source", source_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
