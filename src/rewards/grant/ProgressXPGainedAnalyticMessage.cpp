/*
 * Folds both amounts into one hash and one readable record. The hash covers the same two fields
 * that the defaulted equality compares, so equal messages hash alike; a new field has to be added
 * to the text by hand.
 */
#include "rewards/grant/ProgressXPGainedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t ProgressXPGainedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<int32_t>{}(gainedAmount_));
    RecordText::Combine(seed, std::hash<int32_t>{}(totalAmount_));
    return seed;
}

std::string ProgressXPGainedAnalyticMessage::ToString() const {
    return RecordText("ProgressXPGainedAnalyticMessage")
        .Field("gainedAmount", static_cast<double>(gainedAmount_))
        .Field("totalAmount", static_cast<double>(totalAmount_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
