/*
 * Hashes the star count and writes it as the single field of the record text.
 */
#include "analytics/messages/RateUsSubmittedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Reads the same field that operator== compares, so two messages with equal stars get equal
// hashes.
size_t RateUsSubmittedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<int32_t>{}(stars_));
    return seed;
}

std::string RateUsSubmittedAnalyticMessage::ToString() const {
    return RecordText("RateUsSubmittedAnalyticMessage")
        .Field("stars", static_cast<double>(stars_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
