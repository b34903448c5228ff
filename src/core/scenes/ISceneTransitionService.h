#pragma once
#include "core/scenes/SceneName.h"

#include "platform/task/Task.h"

namespace Orchardy::Scripts::Core::Scenes {

// Covers the screen before a scene change and opens it afterwards.
class ISceneTransitionService {
public:
    virtual ~ISceneTransitionService() = default;

    virtual void CoverScreen(SceneName toScene) = 0;
    virtual task::Task<void> PlayOpeningTransition(SceneName toScene) = 0;
};

} // namespace Orchardy::Scripts::Core::Scenes
