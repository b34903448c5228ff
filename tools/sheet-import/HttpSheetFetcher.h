#pragma once
#include "ISheetFetcher.h"

namespace Orchardy::Scripts::Editor {

// Downloads the published tab over HTTPS with the platform's certificate
// checks. Runs its own frame loop and blocks until the answer is in, so
// downloads never overlap.
class HttpSheetFetcher final : public ISheetFetcher {
public:
    explicit HttpSheetFetcher(int timeoutMs = 60000);

    std::optional<std::string> TryDownload(const Data::GoogleFileDescriptor& descriptor, const std::string& address,
                                           const std::filesystem::path& path) override;

private:
    int timeoutMs_;
};

} // namespace Orchardy::Scripts::Editor
