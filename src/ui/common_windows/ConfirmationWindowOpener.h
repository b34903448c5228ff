#pragma once
#include "ui/common_windows/ConfirmationWindowData.h"

#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Core {

class IWindowService;

// Opens a confirmation through the window service. The service keeps one
// window per data type, so a question asked while another is open or opening
// is dropped (its callbacks never run); this says so in the log, with the
// question, instead of losing it silently.
struct ConfirmationWindowOpener {
    // False when the question was dropped; `opened` is then a completed task.
    static bool TryOpen(IWindowService& windows, ConfirmationWindowData data, std::string openSource,
                        task::Task<void>* opened = nullptr);
};

} // namespace Orchardy::Scripts::Core
