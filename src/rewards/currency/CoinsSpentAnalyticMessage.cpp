/*
 * Writes a coin spend as text, with the amount first, then the coins balance and the source of the
 * spend.
 */
#include "rewards/currency/CoinsSpentAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

std::string CoinsSpentAnalyticMessage::ToString() const {
    return RecordText("CoinsSpentAnalyticMessage").Field("count", count_).Field("coins", coins_).Field("source", source_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
