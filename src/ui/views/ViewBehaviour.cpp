#include "ui/views/ViewBehaviour.h"

#include "ui/toasts/IToastService.h"
#include "ui/windows/IWindowService.h"

#include "core/audio/ISoundService.h"

#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

namespace {

void ReadServices(di::Resolver& resolver, GameBehaviour& target) {
    // Optional here: the window side (a container without window inputs); sound (no assets or no scene manager);
    // the toasts (a view injected from a container of its own, a test's or a tool's: the game's containers bind them).
    target.SetServices(resolver.TryResolve<IWindowService>(), resolver.TryResolve<Audio::ISoundService>(),
                       resolver.TryResolve<IToastService>());
}

} // namespace

void InstallGameBehaviourServices() { GameBehaviour::SetServiceReader(&ReadServices); }

ViewBehaviour::ViewBehaviour() {
    // Once per process: a view may be the first GameBehaviour a container injects.
    static const bool installed = (InstallGameBehaviourServices(), true);
    (void)installed;
}

void ViewBehaviour::Construct(di::Resolver& resolver) { GameBehaviour::Construct(resolver); }

void ViewBehaviour::PlaySound(const char* clip) const {
    if (_soundService) _soundService->Play(clip);
}

void ViewBehaviour::OnDestroy() { GameBehaviour::OnDestroy(); }

} // namespace Orchardy::Scripts::Core
