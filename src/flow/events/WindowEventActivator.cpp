/*
 * Wraps the opening of a window in a callable that opens it and stays suspended until it closes.
 * For only stores its arguments; the checks and the open happen in OpenAndWaitClose when the
 * activator is called, and FailWithoutWindow turns its three refusals into a report and an
 * exception.
 */
#include "flow/events/WindowEventActivator.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/WindowService.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Flow::Events {

GameEventActivator WindowEventActivator::For(std::shared_ptr<Core::IWindowService> windows, std::type_index windowType,
                                             std::shared_ptr<Core::WindowData> data, std::string openSource) {
    return [windows = std::move(windows), windowType, data = std::move(data), openSource = std::move(openSource)] {
        // Copied into the call, not moved, because the lambda keeps its captures and may be called
        // again; such calls share one data object.
        return OpenAndWaitClose(windows, windowType, data, openSource);
    };
}

task::Task<void> WindowEventActivator::OpenAndWaitClose(std::shared_ptr<Core::IWindowService> windows,
                                                        std::type_index windowType, std::shared_ptr<Core::WindowData> data,
                                                        std::string openSource) {
    if (!windows) FailWithoutWindow(windowType, "there is no window service");
    if (windows->openWindowsRx().Contains(windowType)) FailWithoutWindow(windowType, "it is already opening or open");
    // Watched from before the open, so a close during the open is not missed.
    task::Task<void> closed = windows->WaitUntilWindowClose(windowType);
    co_await windows->OpenFor(windowType, std::move(data), std::move(openSource));
    // A window that has already opened and closed has completed the watch, so its absence is a
    // success. Only absence with the watch still pending means that no window came.
    if (!closed.IsCompleted() && !windows->openWindowsRx().Contains(windowType))
        FailWithoutWindow(windowType, "the open ended without a window");
    co_await closed;
}

void WindowEventActivator::FailWithoutWindow(std::type_index windowType, const char* why) {
    const std::string message = fmt::format("[GameEvents] Window {} was not shown: {}; its event ends failed",
                                            Core::WindowService::ToName(windowType), why);
    Core::DebugExtension::ReportErrorAsException(message);
    throw std::runtime_error(message);
}

} // namespace Orchardy::Scripts::Flow::Events
