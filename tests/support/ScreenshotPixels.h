#pragma once
// Reading back what a screenshot test drew, and where its picture is kept.
#include "platform/render/SoftwareDevice.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Each channel within `tolerance` of the 0xRRGGBB colour.
inline bool NearColor(platform::render::Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

// Where a test's screenshot is written, so a failing layout can be looked at.
inline std::filesystem::path ScreenshotPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "fennwick-screens";
    std::filesystem::create_directories(dir);
    return dir / name;
}

} // namespace testsupport
