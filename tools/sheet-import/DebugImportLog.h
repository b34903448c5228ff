#pragma once
#include "IImportLog.h"

namespace Orchardy::Scripts::Editor {

// Errors to the error log, warnings to the warning log.
class DebugImportLog final : public IImportLog {
public:
    static DebugImportLog& instance();

    void Error(const std::string& message) override;
    void Warn(const std::string& message) override;
};

} // namespace Orchardy::Scripts::Editor
