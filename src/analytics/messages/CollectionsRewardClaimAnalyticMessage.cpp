/*
 * Computes the hash and the text form of a discovery reward claim from the category id and the
 * level.
 */
#include "analytics/messages/CollectionsRewardClaimAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t CollectionsRewardClaimAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(itemType_));
    // Claims for levels 2 and 3 of one category compare unequal, so the level goes into the hash
    // to help keep them apart.
    RecordText::Combine(seed, std::hash<int32_t>{}(level_));
    return seed;
}

std::string CollectionsRewardClaimAnalyticMessage::ToString() const {
    return RecordText("CollectionsRewardClaimAnalyticMessage")
        .Field("itemType", itemType_)
        .Field("level", level_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
