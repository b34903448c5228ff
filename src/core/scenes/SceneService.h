#pragma once
#include "core/scenes/ISceneService.h"

#include "platform/di/Interfaces.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CancellationToken.h"

#include <cstdint>
#include <memory>

namespace di {
class Resolver;
}
namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace task {
class CancellationTokenSource;
}

namespace Orchardy::Scripts::Core::Scenes {

class ISceneLoader;
class ISceneTransitionService;

// Loads scenes through the scene loader, announces each change on the
// message broker and keeps the current scene in `currentScene`.
//
// Loads are not queued. A single-mode load (or an unload) overtakes every
// load started before it: their wait for a ready message is cancelled, and
// each of them ends at its next step without touching `currentScene`, so
// the newer scene's state is never overwritten by an older load.
class SceneService final : public ISceneService {
public:
    using Interfaces = di::Interfaces<ISceneService>;
    static std::shared_ptr<SceneService> Create(di::Resolver& resolver);

    // `broker`: the game's, required. `loop` null: the current frame loop.
    SceneService(std::shared_ptr<ISceneTransitionService> sceneTransitionService,
                 std::shared_ptr<ISceneLoader> sceneLoader, rx::MessageBroker* broker,
                 platform::FrameLoop* loop = nullptr);
    ~SceneService() override;
    SceneService(const SceneService&) = delete;
    SceneService& operator=(const SceneService&) = delete;

    const rx::IReadOnlyReactiveProperty<SceneContext>& currentScene() const override { return _currentScene; }
    task::Task<void> Load(SceneName sceneName, bool isWaitSceneInit, bool additive) override;
    task::Task<void> Unload(SceneName sceneName) override;

private:
    // Ends the running ready-wait, marks the scene Unloading and announces it.
    void PreUnload(SceneName sceneName);
    bool IsOvertaken(uint64_t generation) const { return generation != _generation; }
    // True when the scene's ready message came, false when the wait was cancelled.
    task::Task<bool> WaitForSceneInitialized(SceneName sceneName, task::CancellationToken token);

    std::shared_ptr<ISceneTransitionService> _sceneTransitionService;
    std::shared_ptr<ISceneLoader> _sceneLoader;
    rx::MessageBroker* _broker;
    platform::FrameLoop* _loop;
    rx::ReactiveProperty<SceneContext> _currentScene;
    std::shared_ptr<task::CancellationTokenSource> _sceneInitWaitSource;
    SceneName _sceneInitWaitScene = SceneName::BaseScene;
    // Raised by every single-mode load; a load that sees it moved was overtaken.
    uint64_t _generation = 0;
};

} // namespace Orchardy::Scripts::Core::Scenes
