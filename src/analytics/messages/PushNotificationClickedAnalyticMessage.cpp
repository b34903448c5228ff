/*
 * Hashes the three fields in a fixed order and writes them in that same order as record text.
 */
#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t PushNotificationClickedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(type_));
    // The seed left by type_ is shifted into this step, so a type and title that trade values
    // normally give another hash.
    RecordText::Combine(seed, std::hash<std::string>{}(title_));
    RecordText::Combine(seed, std::hash<bool>{}(isLocal_));
    return seed;
}

// The flag becomes a word first, because a raw bool would convert to double and pick the numeric
// Field overload.
std::string PushNotificationClickedAnalyticMessage::ToString() const {
    return RecordText("PushNotificationClickedAnalyticMessage")
        .Field("type", type_)
        .Field("title", title_)
        .Field("isLocal", isLocal_ ? "True" : "False")
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
