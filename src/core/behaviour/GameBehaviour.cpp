/*
 * Injects a scene object at most once through Init, which waking also runs. The project container
 * comes back through Construct, the installed reader picks the services out of the resolver, and
 * SetServices stores them. A container that injects the object before it wakes marks it in
 * Construct, so waking then does nothing.
 */
#include "core/behaviour/GameBehaviour.h"

#include "core/behaviour/ProjectContainer.h"

#include "core/reporting/DebugExtension.h"

#include "platform/di/Container.h"
#include "platform/scene/Node.h"

#include <exception>
#include <string>

namespace Orchardy::Scripts::Core {

namespace {

// A local static exists from its first use, so the reader can be installed before or after other
// statics are set up.
GameBehaviour::ServiceReader& Reader() {
    static GameBehaviour::ServiceReader reader = nullptr;
    return reader;
}

} // namespace

void GameBehaviour::SetServiceReader(ServiceReader reader) { Reader() = reader; }

void GameBehaviour::Init() {
    if (isInitialized_) return;
    // Set before the container is looked up: an object that found no container, or whose injection
    // threw, is not tried again by a later Init.
    isInitialized_ = true;
    di::Container* container = ProjectContainer::Get();
    if (!container) return;
    // An object woken where the project container lacks one of its services
    // is reported and goes on with what it got, as the game goes on.
    try {
        container->Inject(*this);
    } catch (const std::exception& e) {
        DebugExtension::ReportErrorAsException("[GameBehaviour] " + node().path() + ": injection failed: " + e.what());
    }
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
