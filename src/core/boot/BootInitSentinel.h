#pragma once
#include "platform/di/IInitializable.h"

namespace Orchardy::Scripts::Core {

// Bound last (the largest execution order) so its hook runs after every other
// initialise hook: when it has run, the container finished starting.
class BootInitSentinel final : public di::IInitializable {
public:
    void Initialize() override;
};

} // namespace Orchardy::Scripts::Core
