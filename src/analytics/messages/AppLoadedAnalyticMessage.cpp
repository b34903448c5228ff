/*
 * Compares, hashes and prints the two start-up times, with the floating-point cases left to
 * RecordText.
 */
#include "analytics/messages/AppLoadedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

bool AppLoadedAnalyticMessage::operator==(const AppLoadedAnalyticMessage& other) const {
    return RecordText::SameDouble(duration_, other.duration_) && RecordText::SameDouble(gateWait_, other.gateWait_);
}

// Uses HashDouble to go with the SameDouble of the equality, because records that compare equal
// must hash equal, also when they hold not-a-number.
size_t AppLoadedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, RecordText::HashDouble(duration_));
    RecordText::Combine(seed, RecordText::HashDouble(gateWait_));
    return seed;
}

std::string AppLoadedAnalyticMessage::ToString() const {
    return RecordText("AppLoadedAnalyticMessage").Field("duration", duration_).Field("gateWait", gateWait_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
