/*
 * Restarts the game through one process-wide relaunch facility, held in a function-local static
 * that is set and cleared from outside. A relaunch is attempted only when a facility is bound;
 * with none, or when the attempt throws a standard exception, the error is logged and the frame
 * loop is asked to quit.
 */
#include "core/reporting/AppRelauncher.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/AppRelaunch.h"

#include <unistd.h>

namespace Orchardy::Scripts::Core {

namespace {

std::shared_ptr<platform::device::IAppRelaunch>& Platform() {
    static std::shared_ptr<platform::device::IAppRelaunch> relaunch;
    return relaunch;
}

void Quit() {
    if (platform::FrameLoop* loop = platform::FrameLoop::Current()) loop->RequestQuit();
}

} // namespace

void AppRelauncher::SetPlatform(std::shared_ptr<platform::device::IAppRelaunch> relaunch) {
    Platform() = std::move(relaunch);
}

void AppRelauncher::ForgetPlatform(const platform::device::IAppRelaunch* relaunch) {
    // Compared by identity, so an owner that ends late cannot clear a facility bound after its
    // own.
    if (Platform().get() == relaunch) Platform().reset();
}

bool AppRelauncher::canRelaunch() {
    const auto& relaunch = Platform();
    return relaunch && relaunch->canRelaunch();
}

void AppRelauncher::Relaunch() {
    // A copy, not a reference: it keeps the facility alive through the call.
    auto relaunch = Platform();
    if (!relaunch) {
        platform::Log::Error("[DeleteAccount] phoenix start failed, quitting instead: no relaunch facility");
        Quit();
        return;
    }
    try {
        // Logged first: a successful relaunch replaces this process.
        platform::Log::Info("[DeleteAccount] phoenix started for pid {}, quitting", static_cast<long>(::getpid()));
        relaunch->Relaunch();
    } catch (const std::exception& e) {
        platform::Log::Error("[DeleteAccount] phoenix start failed, quitting instead: {}", e.what());
    }
    Quit();
}

} // namespace Orchardy::Scripts::Core
