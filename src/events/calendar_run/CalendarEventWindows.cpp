/*
 * Lets an event's flow show a window and wait for its close without hanging on one that can't
 * appear. The view registry is asked before the open, and the set of open windows after it.
 */
#include "events/calendar_run/CalendarEventWindows.h"

#include "ui/factories/ViewRegistry.h"
#include "ui/views/TypeNames.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Orchardy::Scripts::Events {

bool CalendarEventWindows::CanPresent(const Core::IWindowService* windows, const Core::ViewRegistry* views, std::type_index type) {
    if (!windows) return false;
    if (!views) return true;
    const auto& entries = views->entries();
    // The type alone is not enough: an entry of another family under the same key does not count.
    return std::any_of(entries.begin(), entries.end(), [&](const Core::ViewRegistry::Entry& e) {
        return e.family == Core::ViewRegistry::Family::Window && e.key == type;
    });
}

task::Task<bool> CalendarEventWindows::OpenAndWaitClosed(std::shared_ptr<Core::IWindowService> windows,
                                                         std::shared_ptr<const Core::ViewRegistry> views, std::type_index type,
                                                         std::shared_ptr<Core::WindowData> data, std::string source,
                                                         std::string logTag) {
    if (!CanPresent(windows.get(), views.get(), type)) {
        platform::Log::Warning("[{}] no window for {} in this build", logTag, Core::TypeNames::FullName(type));
        co_return false;
    }
    // Made before the open, so a window closed at once is not missed.
    auto closed = windows->WaitUntilWindowClose(type);
    auto open = windows->OpenFor(type, std::move(data), std::move(source));
    co_await open;
    // An open that showed nothing would otherwise leave the flow awaiting a close that never
    // comes.
    if (!windows->openWindowsRx().Contains(type)) co_return false;
    co_await closed;
    co_return true;
}

} // namespace Orchardy::Scripts::Events
