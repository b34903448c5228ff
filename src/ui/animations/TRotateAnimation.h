#pragma once
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core {

// An endless, even spin about z (a sunburst behind a reward, a loading
// wheel). Stop leaves the rotation where it is.
//
// Template settings: "transform" (path of the node that turns; empty: this
// node), "rotationTime" (seconds per full turn, 3.5), "playOnStart" (false).
class TRotateAnimation : public platform::scene::Component {
public:
    explicit TRotateAnimation(platform::scene::ComponentSettings& settings);

    void Play();
    void Stop();

    const platform::tween::Tween& tweener() const { return _tweener; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::string _transformPath;
    platform::scene::Node* _transform = nullptr;
    float _rotationTime = 3.5f;
    bool _playOnStart = false;
    platform::tween::Tween _tweener;
};

} // namespace Orchardy::Scripts::Core
