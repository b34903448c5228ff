/*
 * Hashes the window name and then the open source, and prints them in that order.
 */
#include "analytics/messages/WindowOpenedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t WindowOpenedAnalyticMessage::Hash() const {
    size_t seed = 0;
    RecordText::Combine(seed, std::hash<std::string>{}(windowName_));
    RecordText::Combine(seed, std::hash<std::string>{}(source_));
    return seed;
}

// Strings go in without quotes or escaping, so a value containing ", " looks like a field boundary
// in the text.
std::string WindowOpenedAnalyticMessage::ToString() const {
    return RecordText("WindowOpenedAnalyticMessage").Field("windowName", windowName_).Field("source", source_).Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
