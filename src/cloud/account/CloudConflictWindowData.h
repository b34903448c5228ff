#pragma once
#include "cloud/save/SaveChoice.h"
#include "core/windows/WindowData.h"

#include <functional>
#include <optional>

namespace Orchardy::Scripts::CloudSave {

// Without copies the window asks for a restart. With them it shows both side
// by side and hands the player's pick to `onChoose`.
struct CloudConflictWindowData : Core::WindowData {
    struct Copies {
        Cloud::CopySummary device;
        Cloud::CopySummary cloud;
    };
    std::optional<Copies> copies;
    std::function<void(Cloud::ESaveCopy)> onChoose;
};

} // namespace Orchardy::Scripts::CloudSave
