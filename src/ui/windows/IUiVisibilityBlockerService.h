#pragma once
#include "ui/windows/UiVisibilityRequest.h"

#include "platform/rx/Observable.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <string>

namespace Orchardy::Scripts::Core {

// Lets named callers hide the heads-up interface: the first hider hides it,
// the removal of the last shows it again.
class IUiVisibilityBlockerService {
public:
    virtual ~IUiVisibilityBlockerService() = default;

    // Ends when the hide request was answered, at once when nothing changed.
    virtual task::Task<void> AddUiHider(const std::string& source, bool isInstant = false,
                                        task::CancellationToken token = task::CancellationToken::None()) = 0;
    // Ends when the show request was answered, at once when nothing changed.
    virtual task::Task<void> RemoveUiHider(const std::string& source, bool isInstant = false,
                                           task::CancellationToken token = task::CancellationToken::None()) = 0;
    // Delivered synchronously to every subscriber.
    virtual rx::Observable<UiVisibilityRequest> onUiVisibilityRequest() const = 0;
    // True while any hider is registered; the answering view leaves its own
    // show and hide alone meanwhile.
    virtual bool isControlled() const = 0;
};

} // namespace Orchardy::Scripts::Core
