#include "core/install/GameBehaviour.h"

#include "core/install/ProjectContainer.h"

#include "platform/di/Container.h"

namespace Orchardy::Scripts::Core {

void GameBehaviour::Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
    if (di::Container* container = ProjectContainer::Get()) container->Inject(*this);
}

void GameBehaviour::Construct(di::Resolver&) { isInitialized_ = true; }

void GameBehaviour::Awake() { Init(); }

} // namespace Orchardy::Scripts::Core
