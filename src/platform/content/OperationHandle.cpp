/*
 * Logs a refused release, telling an empty handle, which has no name to show, from one already
 * released.
 */
#include "platform/content/OperationHandle.h"

#include "platform/core/Log.h"

namespace platform::content {

void ReportBadRelease(const std::string& debugName, bool empty) {
    if (empty) Log::Error("[Content] release of an empty content handle");
    else Log::Error("[Content] content handle '{}' released twice; the second release is ignored", debugName);
}

} // namespace platform::content
