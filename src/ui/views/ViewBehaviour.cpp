#include "ui/views/ViewBehaviour.h"

#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

void ViewBehaviour::Construct(di::Resolver& resolver) {
    _windowService = resolver.TryResolve<IWindowService>();
}

void ViewBehaviour::OnDestroy() {
    collector_.Dispose();
}

} // namespace Orchardy::Scripts::Core
