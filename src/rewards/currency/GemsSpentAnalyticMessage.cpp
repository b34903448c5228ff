/*
 * Builds the text form of a gems spend record from the amount spent, the gems balance and the
 * source.
 */
#include "rewards/currency/GemsSpentAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

std::string GemsSpentAnalyticMessage::ToString() const {
    return RecordText("GemsSpentAnalyticMessage").Field("count", count_).Field("gems", gems_).Field("source", source_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
