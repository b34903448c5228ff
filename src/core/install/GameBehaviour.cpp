/*
 * Lets a scene object inject itself from the project container through Init, unless it has been
 * initialized already. Construct marks the object too and passes it to one reader shared by the
 * whole process; while that reader is null, no services are read.
 */
#include "core/install/GameBehaviour.h"

#include "core/install/ProjectContainer.h"

#include "platform/di/Container.h"

namespace Orchardy::Scripts::Core {

namespace {

GameBehaviour::ServiceReader& Reader() {
    static GameBehaviour::ServiceReader reader = nullptr;
    return reader;
}

} // namespace

void GameBehaviour::SetServiceReader(ServiceReader reader) { Reader() = reader; }

void GameBehaviour::Init() {
    if (isInitialized_) return;
    // Set before the container lookup, so without a container the object still counts as
    // initialized and later Init calls do nothing.
    isInitialized_ = true;
    if (di::Container* container = ProjectContainer::Get()) container->Inject(*this);
}

void GameBehaviour::Construct(di::Resolver& resolver) {
    isInitialized_ = true;
    if (ServiceReader reader = Reader()) reader(resolver, *this);
}

void GameBehaviour::SetServices(std::shared_ptr<IWindowService> windowService,
                                std::shared_ptr<Audio::ISoundService> soundService,
                                std::shared_ptr<IToastService> toastService) {
    _windowService = std::move(windowService);
    _soundService = std::move(soundService);
    _toastService = std::move(toastService);
}

void GameBehaviour::Awake() { Init(); }

} // namespace Orchardy::Scripts::Core
