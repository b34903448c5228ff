/*
 * Builds the hash and the text form of a category reward claim from the category id alone.
 */
#include "analytics/messages/CollectionsCategoryRewardClaimAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Reads the one field that equality compares, so two claims of the same category give the same
// hash.
size_t CollectionsCategoryRewardClaimAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(itemType_));
    return seed;
}

std::string CollectionsCategoryRewardClaimAnalyticMessage::ToString() const {
    return RecordText("CollectionsCategoryRewardClaimAnalyticMessage")
        .Field("itemType", itemType_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
