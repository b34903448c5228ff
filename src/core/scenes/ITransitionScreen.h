#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Core::Scenes {

// The face of the full-screen transition widget that scene changes use:
// cover the screen, then open it again towards the scene that came.
class ITransitionScreen {
public:
    virtual ~ITransitionScreen() = default;

    virtual void CoverScreen() = 0;
    virtual task::Task<void> PlayToMergeScreenOpening() = 0;
    virtual task::Task<void> PlayToTowerScreenOpening() = 0;
};

} // namespace Orchardy::Scripts::Core::Scenes
