/*
 * Supplies the hash and text of a message that has no fields.
 */
#include "analytics/messages/RateUsContactClickedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t RateUsContactClickedAnalyticMessage::Hash() const {
    // Nothing is mixed in, so each instance hashes to 0, which fits an equality under which two
    // instances are equal.
    size_t seed = 0;
    return seed;
}

// Without a Field call, Finish() closes the braces at once: "RateUsContactClickedAnalyticMessage {
// }".
std::string RateUsContactClickedAnalyticMessage::ToString() const {
    return RecordText("RateUsContactClickedAnalyticMessage")
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
