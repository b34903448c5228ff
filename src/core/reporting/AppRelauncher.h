#pragma once
#include <memory>
#include <string_view>

namespace platform::device {
class IAppRelaunch;
}

namespace Orchardy::Scripts::Core {

// Restarts the game after an account deletion or to take a cloud copy. The
// platform's relaunch facility is bound at start-up; without one relaunching
// is off: canRelaunch is false and Relaunch only quits.
class AppRelauncher {
public:
    static constexpr std::string_view _EXTRA_MAIN_PID = "mainPid";

    static void SetPlatform(std::shared_ptr<platform::device::IAppRelaunch> relaunch);
    // Lets go of `relaunch` if it is still the one in use: its owner may end first.
    static void ForgetPlatform(const platform::device::IAppRelaunch* relaunch);

    // The cloud-conflict window shows its restart button only when true.
    static bool canRelaunch();
    // Always ends this run: relaunches when it can, quits in every case.
    static void Relaunch();
};

} // namespace Orchardy::Scripts::Core
