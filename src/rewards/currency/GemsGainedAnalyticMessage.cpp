/*
 * Builds the text form of a gems gain record from the amount gained, the gems balance and the
 * source.
 */
#include "rewards/currency/GemsGainedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

std::string GemsGainedAnalyticMessage::ToString() const {
    return RecordText("GemsGainedAnalyticMessage").Field("count", count_).Field("gems", gems_).Field("source", source_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
