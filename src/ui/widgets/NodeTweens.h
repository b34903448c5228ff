#pragma once

namespace platform::scene {
class Node;
}
namespace platform::tween {
class TweenManager;
}

namespace Orchardy::Scripts::Core {

// The tween manager of the frame loop that drives the node's scene, so a
// widget's tweens step with the scene it lives in rather than whichever loop
// happens to be current.
platform::tween::TweenManager* TweensOf(const platform::scene::Node& node);

} // namespace Orchardy::Scripts::Core
