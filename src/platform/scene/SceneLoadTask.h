#pragma once
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <memory>

namespace platform::scene {

class Scene;
class SceneLoadOperation;

// Awaits a load or unload. The task gives the loaded scene (null for an
// unload), fails with the operation's error, and ends cancelled when the
// token is cancelled first; the operation itself goes on, as scene loads
// cannot be taken back half-way.
task::Task<Scene*> AsTask(std::shared_ptr<SceneLoadOperation> operation,
                          task::CancellationToken token = task::CancellationToken::None());

} // namespace platform::scene
