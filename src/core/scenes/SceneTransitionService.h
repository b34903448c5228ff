#pragma once
#include "core/scenes/ISceneTransitionService.h"

#include "platform/di/Interfaces.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core::Scenes {

class ITransitionScreen;

// Only the merge screen and the tower have a transition; every other scene
// changes without one. Without a transition screen nothing is shown at all.
class SceneTransitionService final : public ISceneTransitionService {
public:
    using Interfaces = di::Interfaces<ISceneTransitionService>;
    // The transition screen is optional: a build or test without the widget
    // still changes scenes.
    static std::shared_ptr<SceneTransitionService> Create(di::Resolver& resolver);

    explicit SceneTransitionService(std::shared_ptr<ITransitionScreen> transitionScreen);

    void CoverScreen(SceneName toScene) override;
    task::Task<void> PlayOpeningTransition(SceneName toScene) override;

private:
    static bool HasTransition(SceneName scene);

    std::shared_ptr<ITransitionScreen> _transitionScreen;
};

} // namespace Orchardy::Scripts::Core::Scenes
