#pragma once
#include "platform/scene/Component.h"
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Core {

// A window's appear or disappear animation: a component whose Animate ends
// when the animation has played.
class AnimationBase : public platform::scene::Component {
public:
    virtual task::Task<void> Animate() = 0;
};

} // namespace Orchardy::Scripts::Core
