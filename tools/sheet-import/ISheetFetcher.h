#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Orchardy::Scripts::Data { struct GoogleFileDescriptor; }

namespace Orchardy::Scripts::Editor {

// Brings one tab's CSV into a file. Returns the error text, none on success.
class ISheetFetcher {
public:
    virtual ~ISheetFetcher() = default;
    virtual std::optional<std::string> TryDownload(const Data::GoogleFileDescriptor& descriptor,
                                                   const std::string& address,
                                                   const std::filesystem::path& path) = 0;
};

} // namespace Orchardy::Scripts::Editor
