#pragma once
#include "platform/task/CompletionSource.h"

namespace Orchardy::Scripts::Core {

// Show (isVisible) or hide the heads-up interface; the answering view
// completes `completionSource` when done, also when it could not.
struct UiVisibilityRequest {
    bool isVisible = true;
    bool isInstant = false;
    task::CompletionSource<void> completionSource;
};

} // namespace Orchardy::Scripts::Core
