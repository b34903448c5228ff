/*
 * Combines tier and days away into one hash and writes both as numbers in the record text.
 */
#include "analytics/messages/WelcomeBackBonusClaimedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t WelcomeBackBonusClaimedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<int32_t>{}(tier_));
    // Mixed second, after tier_, so tier 2 with 5 days and tier 5 with 2 days normally hash
    // differently.
    RecordText::Combine(seed, std::hash<int32_t>{}(daysAway_));
    return seed;
}

std::string WelcomeBackBonusClaimedAnalyticMessage::ToString() const {
    return RecordText("WelcomeBackBonusClaimedAnalyticMessage")
        .Field("tier", static_cast<double>(tier_))
        .Field("daysAway", static_cast<double>(daysAway_))
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
