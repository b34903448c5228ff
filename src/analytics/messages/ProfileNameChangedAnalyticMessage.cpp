/*
 * Derives the hash and the text form of the message from the name alone, using the shared
 * RecordText helpers.
 */
#include "analytics/messages/ProfileNameChangedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t ProfileNameChangedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(name_));
    return seed;
}

// The name is written unchanged, so this text has to stay on the device just as the name does.
std::string ProfileNameChangedAnalyticMessage::ToString() const {
    return RecordText("ProfileNameChangedAnalyticMessage")
        .Field("name", name_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
