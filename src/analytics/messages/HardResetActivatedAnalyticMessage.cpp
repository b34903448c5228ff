/*
 * Computes the hash and the text form of the hard-reset message from the player level.
 */
#include "analytics/messages/HardResetActivatedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t HardResetActivatedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<int32_t>{}(level_));
    return seed;
}

std::string HardResetActivatedAnalyticMessage::ToString() const {
    // The level goes in as a double, which holds every int32_t value exactly.
    return RecordText("HardResetActivatedAnalyticMessage")
        .Field("level", static_cast<double>(level_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
