#include "ui/views/ViewBehaviour.h"

#include "ui/toasts/IToastService.h"
#include "ui/windows/IWindowService.h"

#include "core/audio/ISoundService.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

void ViewBehaviour::Construct(di::Resolver& resolver) {
    _windowService = resolver.TryResolve<IWindowService>();
    _soundService = resolver.TryResolve<Audio::ISoundService>();
    _toastService = resolver.TryResolve<IToastService>();
}

void ViewBehaviour::PlaySound(const char* clip) const {
    if (_soundService) _soundService->Play(clip);
}

void ViewBehaviour::OnDestroy() { collector_.Dispose(); }

} // namespace Orchardy::Scripts::Core
