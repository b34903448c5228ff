#pragma once
#include "core/save/ESaveLoadReason.h"

#include <string>

namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global {

// How the boot's cloud download ended, published once when the mirror starts.
struct CloudSaveBootAnalyticMessage {
    std::string outcome;
    bool otherPlayer = false;
    bool operator==(const CloudSaveBootAnalyticMessage&) const = default;
};

// An upload the cloud refused: "conflict" or "check_failed", with the reason of the refused save.
struct CloudSaveUploadRejectedAnalyticMessage {
    std::string outcome;
    Core::ESaveLoadReason reason = Core::ESaveLoadReason::None;
    bool operator==(const CloudSaveUploadRejectedAnalyticMessage&) const = default;
};

} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::Global
