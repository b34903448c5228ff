#pragma once
#include "ISheetFetcher.h"

namespace Orchardy::Scripts::Editor {

// Takes "<folder>/<fileName>.csv" exported by hand, for machines without a
// route to the spreadsheet service.
class LocalCsvFetcher final : public ISheetFetcher {
public:
    explicit LocalCsvFetcher(std::filesystem::path folder);

    std::optional<std::string> TryDownload(const Data::GoogleFileDescriptor& descriptor, const std::string& address,
                                           const std::filesystem::path& path) override;

private:
    std::filesystem::path folder_;
};

} // namespace Orchardy::Scripts::Editor
