/*
 * Computes the hash and the text form of the update-screen message from its two version strings.
 */
#include "analytics/messages/MandatoryUpdateShownAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t MandatoryUpdateShownAnalyticMessage::Hash() const {
    size_t seed = 0;
    // Versions are hashed as plain text, just as equality compares them: 1.2 and 1.2.0 count as
    // different.
    RecordText::Combine(seed, std::hash<std::string>{}(buildVersion_));
    RecordText::Combine(seed, std::hash<std::string>{}(minVersion_));
    return seed;
}

std::string MandatoryUpdateShownAnalyticMessage::ToString() const {
    return RecordText("MandatoryUpdateShownAnalyticMessage").Field("buildVersion", buildVersion_).Field("minVersion", minVersion_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
