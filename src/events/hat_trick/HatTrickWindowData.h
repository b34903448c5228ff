#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Events::HatTrick {

// The hat trick's windows: the stages with their tiers, and the run's end.
struct HatTrickMainWindowData : Core::WindowData {};
struct HatTrickEventOverWindowData : Core::WindowData {
    HatTrickEventOverWindowData() = default;
    explicit HatTrickEventOverWindowData(bool isSuccess) : isSuccess(isSuccess) {}
    bool isSuccess = false;
};

} // namespace Orchardy::Scripts::Events::HatTrick
