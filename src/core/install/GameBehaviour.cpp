#include "core/install/GameBehaviour.h"

#include "core/install/BootstrapInstaller.h"

namespace Orchardy::Scripts::Core {

void GameBehaviour::Init() {
    if (isInitialized_) return;
    isInitialized_ = true;
    BootstrapInstaller::InjectBehaviour(*this);
}

void GameBehaviour::Construct(di::Resolver&) { isInitialized_ = true; }

void GameBehaviour::Awake() { Init(); }

} // namespace Orchardy::Scripts::Core
