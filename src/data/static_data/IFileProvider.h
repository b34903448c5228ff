#pragma once
#include <string>

namespace Orchardy::Scripts::Data {

// Where a table repository reads its text from. Stateless; every repository
// owns its own provider. A file that cannot be read raises (std::runtime_error)
// with a message naming it.
class IFileProvider {
public:
    virtual ~IFileProvider() = default;
    virtual std::string GetFile(const std::string& fileName) const = 0;
};

} // namespace Orchardy::Scripts::Data
