#pragma once
#include "ui/windows/IUiVisibilityBlockerService.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/Subject.h"

#include <set>

namespace Orchardy::Scripts::Core {

// Bind as a single instance created at start. A request published while no
// view listens (the interface's scene is not loaded) is answered at once,
// so hiders never wait for a view that is not there; the set of hiders is
// kept all the same, and the view reads isControlled when it arrives.
class UiVisibilityBlockerService : public IUiVisibilityBlockerService {
public:
    using Interfaces = di::Interfaces<IUiVisibilityBlockerService>;

    task::Task<void> AddUiHider(const std::string& source, bool isInstant = false,
                                task::CancellationToken token = task::CancellationToken::None()) override;
    task::Task<void> RemoveUiHider(const std::string& source, bool isInstant = false,
                                   task::CancellationToken token = task::CancellationToken::None()) override;
    rx::Observable<UiVisibilityRequest> onUiVisibilityRequest() const override;
    bool isControlled() const override { return !_uiHiders.empty(); }

private:
    task::Task<void> Publish(bool isVisible, bool isInstant, task::CancellationToken token);

    std::set<std::string> _uiHiders;
    rx::Subject<UiVisibilityRequest> _onUiVisibilityRequest;
};

} // namespace Orchardy::Scripts::Core
