#pragma once
#include "cloud/save/CopySummary.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Orchardy::Scripts::Cloud {

enum class ESaveCopy { Device = 0, Cloud = 1 };

constexpr std::string_view ToString(ESaveCopy copy) { return copy == ESaveCopy::Device ? "device" : "cloud"; }

// Two copies of one player's progress that both hold play the other lacks:
// this device's unsent one and the cloud's, written by another device. Until
// the player picks one nothing of this session is uploaded and nothing is
// imported, so a process that ends meanwhile asks again at its next start.
struct SaveChoice {
    // Where it was found: "boot" (the download) or "upload" (a refused upload's read-back).
    std::string origin;
    std::string cloudEnvelope;
    std::string cloudLock;
    int32_t cloudRev = 0;
    int32_t cloudFormat = 1;
    std::map<std::string, std::string> cloudKeys;
    CopySummary device;
    CopySummary cloud;

    // The copy that wins without a player to ask: more total experience; a tie keeps the cloud's.
    ESaveCopy ByExperience() const {
        return device.totalExperience > cloud.totalExperience ? ESaveCopy::Device : ESaveCopy::Cloud;
    }
};

} // namespace Orchardy::Scripts::Cloud
