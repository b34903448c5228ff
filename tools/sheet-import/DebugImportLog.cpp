/*
 * Forwards import problems to the platform log under one shared tag, through a single instance
 * used when callers pass no log.
 */
#include "DebugImportLog.h"

#include "platform/core/Log.h"

namespace Orchardy::Scripts::Editor {

DebugImportLog& DebugImportLog::instance() {
    static DebugImportLog shared;
    return shared;
}

void DebugImportLog::Error(const std::string& message) { platform::Log::Error("[SheetImport] {}", message); }

void DebugImportLog::Warn(const std::string& message) { platform::Log::Warning("[SheetImport] {}", message); }

} // namespace Orchardy::Scripts::Editor
