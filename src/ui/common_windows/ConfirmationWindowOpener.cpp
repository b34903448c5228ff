/*
 * Opens a confirmation unless the service already lists one as open or opening. The caller either
 * receives the opening task or leaves it to ForgetWithReport.
 */
#include "ui/common_windows/ConfirmationWindowOpener.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::Core {

bool ConfirmationWindowOpener::TryOpen(IWindowService& windows, ConfirmationWindowData data, std::string openSource,
                                       task::Task<void>* opened) {
    EWindowState state = EWindowState::None;
    // When TryGet finds no entry the test ends there and the question goes ahead.
    if (windows.openWindowsRx().TryGet(WindowKey<ConfirmationWindowData>(), state) &&
        EWindowStateExtensions::IsOpenOrOpening(state)) {
        platform::Log::Warning("[ConfirmationWindow] Another confirmation is open or opening; ignored: \"{}\"",
                               data.description);
        // Lets a caller await `opened` whether or not the question was accepted.
        if (opened) *opened = task::CompletedTask();
        return false;
    }
    task::Task<void> open = windows.OpenFor(std::move(data), std::move(openSource));
    if (opened) *opened = std::move(open);
    else DebugExtension::ForgetWithReport(std::move(open));
    return true;
}

} // namespace Orchardy::Scripts::Core
