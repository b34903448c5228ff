/*
 * Appends purchase reports to a local file, one JSON object per line. A report passes the fault
 * switch and the key check before the file is touched. A simulated fault or a bad key reaches the
 * caller as an exception, while an offline drop or a file that cannot be opened is only logged.
 */
#include "platform/attribution/LocalAttribution.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace platform::attribution {

namespace {

bool IsWellFormedKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

} // namespace

std::string_view ToString(AttributionFault fault) {
    switch (fault) {
    case AttributionFault::None: return "None";
    case AttributionFault::Offline: return "Offline";
    case AttributionFault::Throw: return "Throw";
    }
    return "None";
}

LocalAttribution::LocalAttribution(std::filesystem::path reportsFile) : reportsFile_(std::move(reportsFile)) {}

void LocalAttribution::ReportTransaction(const std::string& apiKey, const Transaction& t) {
    if (fault_ == AttributionFault::Throw) throw std::runtime_error("attribution SDK fault");
    // Checked before Offline, so a malformed key throws even while reports are being dropped.
    if (!IsWellFormedKey(apiKey)) throw std::invalid_argument("attribution API key is not 32 upper-case letters and digits");
    if (fault_ == AttributionFault::Offline) {
        Log::Warning("[Attribution] offline: report of {} dropped", t.productId);
        return;
    }
    const nlohmann::json line{{"productId", t.productId},     {"currency", t.currencyCode},
                              {"quantity", t.quantity},       {"unitPrice", t.unitPrice},
                              {"transactionId", t.transactionId}, {"receiptData", t.receiptData},
                              {"signature", t.signature}};
    // The error code keeps a folder failure from throwing; it shows up below as a stream that does
    // not open.
    std::error_code ec;
    std::filesystem::create_directories(reportsFile_.parent_path(), ec);
    std::ofstream out(reportsFile_, std::ios::app);
    if (!out) {
        Log::Error("[Attribution] cannot write {}", reportsFile_.string());
        return;
    }
    // dump() without an indent escapes line breaks inside strings, so a receipt of several lines
    // still takes one line here.
    out << line.dump() << '\n';
}

} // namespace platform::attribution
