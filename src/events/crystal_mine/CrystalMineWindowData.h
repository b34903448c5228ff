#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Events::CrystalMine {

// The mine's windows: the mission conveyor (the run's intro the first time), and the run's end.
struct CrystalMineMainWindowData : Core::WindowData {
    CrystalMineMainWindowData() = default;
    explicit CrystalMineMainWindowData(bool isIntro) : isIntro(isIntro) {}
    bool isIntro = false;
};
struct CrystalMineEventOverWindowData : Core::WindowData {
    CrystalMineEventOverWindowData() = default;
    explicit CrystalMineEventOverWindowData(bool isSuccess) : isSuccess(isSuccess) {}
    bool isSuccess = false;
};

} // namespace Orchardy::Scripts::Events::CrystalMine
