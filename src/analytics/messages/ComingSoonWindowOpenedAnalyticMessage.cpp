/*
 * Gives the window message, which has no fields, its hash and text form.
 */
#include "analytics/messages/ComingSoonWindowOpenedAnalyticMessage.h"

#include "analytics/messages/RecordText.h"

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

size_t ComingSoonWindowOpenedAnalyticMessage::Hash() const {
    // With no fields all instances are equal, so they must share one hash.
    return 0;
}

std::string ComingSoonWindowOpenedAnalyticMessage::ToString() const {
    return RecordText("ComingSoonWindowOpenedAnalyticMessage")
        .Finish();
}

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
