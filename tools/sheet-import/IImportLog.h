#pragma once
#include <string>

namespace Orchardy::Scripts::Editor {

// Where the import's problems go; tests collect them, the tool logs them.
class IImportLog {
public:
    virtual ~IImportLog() = default;
    virtual void Error(const std::string& message) = 0;
    virtual void Warn(const std::string& message) = 0;
};

} // namespace Orchardy::Scripts::Editor
