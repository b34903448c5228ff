/*
 * Derives the hash and the text form of a progress choice from its five strings.
 */
#include "analytics/messages/CloudSaveChoiceAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t CloudSaveChoiceAnalyticMessage::Hash() const {
    size_t seed = 0;
    // The loop goes over pointers to the members, so no string is copied; a new field counts in
    // the hash only once it is in this list.
    for (const std::string* field : {&choice_, &how_, &origin_, &device_, &cloud_})
        RecordText::Combine(seed, std::hash<std::string>{}(*field));
    return seed;
}

std::string CloudSaveChoiceAnalyticMessage::ToString() const {
    return RecordText("CloudSaveChoiceAnalyticMessage")
        .Field("choice", choice_)
        .Field("how", how_)
        .Field("origin", origin_)
        .Field("device", device_)
        .Field("cloud", cloud_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
