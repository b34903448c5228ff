#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Orders {

// The looping pointer of a hint, drawn in the screen's canvas over whatever
// it points at: a UI element, a pot or a cell, given by its screen point.
// It has nothing in flight of its own, so stopping it ends it at once.
//
// Template settings: "pulse" (path of the node that pulses; empty: this
// node), "pulseScale" (0.18), "pulseSeconds" (0.9).
class ClickHintEffect : public platform::scene::Component {
public:
    explicit ClickHintEffect(platform::scene::ComponentSettings& settings);

    // Moves the effect over the screen point, shows it and starts its pulse.
    void PlayAt(platform::Vector2 screenPoint);
    void MoveTo(platform::Vector2 screenPoint);
    void Stop();
    bool isPlaying() const { return _playing; }
    platform::Vector2 screenPoint() const { return _screenPoint; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _pulsePath;
    float _pulseScale;
    float _pulseSeconds;
    platform::scene::Node* _pulse = nullptr;
    platform::tween::Tween _loop;
    platform::Vector2 _screenPoint{};
    bool _playing = false;
};

} // namespace Orchardy::Scripts::Orders
