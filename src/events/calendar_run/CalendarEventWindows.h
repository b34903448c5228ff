#pragma once
#include "platform/task/Task.h"

#include <memory>
#include <string>
#include <typeindex>

namespace Orchardy::Scripts::Core {
class IWindowService;
class ViewRegistry;
struct WindowData;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Events {

// The windows a scheduled event shows in its flows: a window this build has
// no template for is skipped (logged under the event's tag) rather than
// holding the flow up.
struct CalendarEventWindows {
    // `views` none: every window counts as present.
    static bool CanPresent(const Core::IWindowService* windows, const Core::ViewRegistry* views, std::type_index type);
    // Opens the window and ends when it has closed; false when it was not shown.
    static task::Task<bool> OpenAndWaitClosed(std::shared_ptr<Core::IWindowService> windows,
                                              std::shared_ptr<const Core::ViewRegistry> views, std::type_index type,
                                              std::shared_ptr<Core::WindowData> data, std::string source, std::string logTag);
};

} // namespace Orchardy::Scripts::Events
