#pragma once
#include "platform/attribution/IAttribution.h"

#include <filesystem>
#include <string_view>

namespace platform::attribution {

enum class AttributionFault { None = 0, Offline = 1, Throw = 2 };
std::string_view ToString(AttributionFault fault);

// Writes each report as one JSON line to a file in the data folder, for a
// look at what a real SDK would have sent. The API key is checked (32
// upper-case letters and digits) and never written. Offline drops the report
// with a warning; Throw fails the call, as a broken SDK would.
class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(std::filesystem::path reportsFile);

    void ReportTransaction(const std::string& apiKey, const Transaction& transaction) override;

    AttributionFault fault() const { return fault_; }
    void SetFault(AttributionFault fault) { fault_ = fault; }
    const std::filesystem::path& reportsFile() const { return reportsFile_; }

private:
    std::filesystem::path reportsFile_;
    AttributionFault fault_ = AttributionFault::None;
};

} // namespace platform::attribution
