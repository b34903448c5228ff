/*
 * Publishes the ready message for one fixed scene when the component starts.
 */
#include "core/scenes/SceneInitializedPublisher.h"

#include "core/scenes/SceneInitializedMessage.h"

#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::Core::Scenes {

// A null broker is replaced here, so Start can use _broker unchecked.
SceneInitializedPublisher::SceneInitializedPublisher(SceneName sceneName, rx::MessageBroker* broker)
    : _sceneName(sceneName), _broker(broker ? broker : &rx::MessageBroker::Default()) {}

void SceneInitializedPublisher::Start() { _broker->Publish(SceneInitializedMessage(_sceneName)); }

} // namespace Orchardy::Scripts::Core::Scenes
