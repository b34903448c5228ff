/*
 * Computes the hash and the text form of a pack sale from the pack id.
 */
#include "analytics/messages/ComingSoonPackPurchasedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Two sales of the same pack hash alike, just as they compare equal.
size_t ComingSoonPackPurchasedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(packId_));
    return seed;
}

std::string ComingSoonPackPurchasedAnalyticMessage::ToString() const {
    return RecordText("ComingSoonPackPurchasedAnalyticMessage")
        .Field("packId", packId_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
