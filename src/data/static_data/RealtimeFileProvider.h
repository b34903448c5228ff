#pragma once
#include "data/static_data/IFileProvider.h"

#include <map>
#include <memory>

namespace Orchardy::Scripts::Data {

// Tables handed over in memory (downloaded at run time or built by a tool);
// the map is shared read-only between the providers made from it.
class RealtimeFileProvider final : public IFileProvider {
public:
    using Files = std::map<std::string, std::string>;

    explicit RealtimeFileProvider(std::shared_ptr<const Files> files);
    std::string GetFile(const std::string& fileName) const override;

private:
    std::shared_ptr<const Files> _files;
};

} // namespace Orchardy::Scripts::Data
