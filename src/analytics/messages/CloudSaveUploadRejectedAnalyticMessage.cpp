/*
 * Computes the hash and the text form of a refused cloud upload from its outcome and save reason.
 */
#include "analytics/messages/CloudSaveUploadRejectedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t CloudSaveUploadRejectedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(outcome_));
    // The enumeration is hashed by its number, while the text form uses what Core::ToString
    // returns for it.
    RecordText::Combine(seed, std::hash<int>{}(static_cast<int>(reason_)));
    return seed;
}

std::string CloudSaveUploadRejectedAnalyticMessage::ToString() const {
    return RecordText("CloudSaveUploadRejectedAnalyticMessage")
        .Field("outcome", outcome_)
        .Field("reason", Core::ToString(reason_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
