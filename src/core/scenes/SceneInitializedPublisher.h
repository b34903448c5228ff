#pragma once
#include "core/scenes/SceneName.h"

#include "platform/scene/Component.h"

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Core::Scenes {

// Sits on a scene's root and announces the scene ready when it starts: by
// then the scene's container has initialised and its objects are awake, and
// a load that waits for the message is already listening.
class SceneInitializedPublisher final : public platform::scene::Component {
public:
    // `broker` null: the game's broker.
    explicit SceneInitializedPublisher(SceneName sceneName, rx::MessageBroker* broker = nullptr);

    SceneName sceneName() const { return _sceneName; }

protected:
    void Start() override;

private:
    SceneName _sceneName;
    rx::MessageBroker* _broker;
};

} // namespace Orchardy::Scripts::Core::Scenes
