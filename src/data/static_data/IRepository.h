/*
 * Interface for a repository filled from a named file by a synchronous call.
 */
#pragma once
#include <string>

namespace Orchardy::Scripts::Data {

class IRepository {
public:
    virtual ~IRepository() = default;
    virtual bool isLoaded() const = 0;
    virtual void Load(const std::string& file) = 0;
};

} // namespace Orchardy::Scripts::Data
