#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Core {

// Draws the eye to a widget: a pause, then two quick punches of its scale,
// over and over for as long as the object lives. Play restarts the cycle from
// the pause; Stop snaps the widget back to its rest scale.
//
// Template settings: "rt" (path of the node to scale; empty: this node),
// "initialScale" ([1, 1, 1]), "punchScale" ([1.2, 1.2, 1.2]), "animDuration"
// (the four scale steps together, 1.6 s), "delayDuration" (pause before each
// double punch, 2 s).
class RtPunchTwiceAnimation : public platform::scene::Component {
public:
    explicit RtPunchTwiceAnimation(platform::scene::ComponentSettings& settings);

    void Play();
    void Stop();

    const platform::tween::Sequence& sequence() const { return _sequence; }

protected:
    void Awake() override;

private:
    std::string _rtPath;
    platform::scene::Node* _Rt = nullptr;
    platform::Vector3 _initialScale{1, 1, 1};
    platform::Vector3 _punchScale{1.2f, 1.2f, 1.2f};
    float _animDuration = 1.6f;
    float _delayDuration = 2;
    platform::tween::Sequence _sequence;
};

} // namespace Orchardy::Scripts::Core
