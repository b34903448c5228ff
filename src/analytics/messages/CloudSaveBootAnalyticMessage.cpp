/*
 * Turns the boot outcome and the other-player flag into a hash and a text form.
 */
#include "analytics/messages/CloudSaveBootAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t CloudSaveBootAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(outcome_));
    RecordText::Combine(seed, std::hash<bool>{}(otherPlayer_));
    return seed;
}

// The flag is spelled out as True or False, the same words AnalyticRecord's TextOf uses for bools.
std::string CloudSaveBootAnalyticMessage::ToString() const {
    return RecordText("CloudSaveBootAnalyticMessage")
        .Field("outcome", outcome_)
        .Field("otherPlayer", otherPlayer_ ? "True" : "False")
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
