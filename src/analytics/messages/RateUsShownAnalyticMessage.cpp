/*
 * Turns the show count into a hash and into record text.
 */
#include "analytics/messages/RateUsShownAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t RateUsShownAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<int32_t>{}(showNumber_));
    return seed;
}

// The cast selects the numeric Field overload and loses nothing, since a double holds every
// int32_t value exactly.
std::string RateUsShownAnalyticMessage::ToString() const {
    return RecordText("RateUsShownAnalyticMessage")
        .Field("showNumber", static_cast<double>(showNumber_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
