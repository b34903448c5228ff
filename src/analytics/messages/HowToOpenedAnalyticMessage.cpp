/*
 * Computes the hash and the text form of a how-to opening from its popup name, window name and
 * source.
 */
#include "analytics/messages/HowToOpenedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// Covers the same three strings as equality; a field added to the class needs a line here and in
// ToString.
size_t HowToOpenedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(popupName_));
    RecordText::Combine(seed, std::hash<std::string>{}(windowName_));
    RecordText::Combine(seed, std::hash<std::string>{}(source_));
    return seed;
}

std::string HowToOpenedAnalyticMessage::ToString() const {
    return RecordText("HowToOpenedAnalyticMessage")
        .Field("popupName", popupName_)
        .Field("windowName", windowName_)
        .Field("source", source_)
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
