#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::MergeScreen {

// The animated plate of a pot cell: idle colours and a slow scroll, or,
// while the items on the pot cells make an order, the active colours, a
// faster scroll and a ring that runs from the inner to the outer edge.
//
// Template settings: "rnd", "activationRxRnd" (paths), "colorA1", "colorA2",
// "colorB1", "colorB2", "speed", and the ring's "innerMaskEdgeMin",
// "innerMaskEdgeMax", "outerMaskEdgeMin", "outerMaskEdgeMax",
// "activationDuration", "outerToInnerTimeOffset".
class SpecialCellView : public platform::scene::Component {
public:
    static constexpr const char* kColorA = "_ColorA";
    static constexpr const char* kColorB = "_ColorB";
    static constexpr const char* kSpeed = "_Speed";
    static constexpr const char* kInnerEdge = "_InnerEdge";
    static constexpr const char* kOuterEdge = "_OuterEdge";

    explicit SpecialCellView(platform::scene::ComponentSettings& settings);

    void SwitchToActiveState(bool isActive);

    bool isActive() const { return _isActive; }
    platform::view::SpriteRenderer* rnd() const { return _rnd; }
    platform::view::SpriteRenderer* activationRxRnd() const { return _activationRxRnd; }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayActivationAnimation();
    void ApplyRing(float t);

    std::string _rndPath;
    std::string _ringPath;
    platform::Color _colorA1, _colorA2, _colorB1, _colorB2;
    platform::Vector2 _speed{0.05f, 0.02f};
    float _innerMaskEdgeMin = 0.36f;
    float _innerMaskEdgeMax = 0.78f;
    float _outerMaskEdgeMin = 0.206f;
    float _outerMaskEdgeMax = 0.824f;
    float _activationDuration = 1.0f;
    platform::tween::Ease _activationEase = platform::tween::Ease::OutQuad;
    float _outerToInnerTimeOffset = 0.2f;

    platform::view::SpriteRenderer* _rnd = nullptr;
    platform::view::SpriteRenderer* _activationRxRnd = nullptr;
    platform::tween::Tween _tween;
    bool _isActive = false;
    // Where the scroll has got to; the plate's two colours swap along it.
    float _scroll = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
