#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class Drawable;
class SpriteRenderer;
}

namespace Orchardy::Scripts::MergeScreen {

class ItemView;
class NewGeneratorBoxAnimator;

// The reveal of a newly unlocked generator: out of a box that opens where the
// merged item stood, or landing with an impact when it came from the
// pending-reward box. One instance serves the whole merge screen.
//
// Template settings (paths below this node; missing parts are skipped):
// "twirl", "shine", "auraBack", "aura" (SpriteRenderers), "stars",
// "openImpact", "landingImpact" (ParticleSystems), "box" (the
// NewGeneratorBoxAnimator's node), "frontRight", "frontLeft" (the box's front
// parts, any drawable); "twirlAlphaRange", "shineRange" ([x, y], [0, 1]);
// "backOrderInLayer" (10), "frontOrderInLayer" (15); "boxFrontToBackDelay"
// (0.1), "twirlFadeInDuration" (0.1), "shineFillDuration" (1),
// "boxFadeInDelay" (0.5), "boxFadeInDuration" (0.5), "boxOpenDelay" (0.5).
class NewGeneratorVfx : public platform::scene::Component {
public:
    using Callback = std::function<void()>;

    NewGeneratorVfx() = default;
    explicit NewGeneratorVfx(platform::scene::ComponentSettings& settings);

    void Setup(ItemView* oldItem, ItemView* newItem);
    void Setup(platform::Vector3 from, ItemView* newItem);
    void Hide();
    // Box reveal; ends 0.85 s after the new generator showed.
    platform::tween::Sequence PlayNewGeneratorAppear(Callback onNewAppear);
    platform::tween::Sequence PlayNewGeneratorAppearFromPendingRewards(Callback onNewAppear);
    // Stars, the shine's sweep and the box's fade-in, on their own timeline.
    platform::tween::Sequence BoxAppearTween();

    // When the box opens and the new generator shows, seconds into the box reveal.
    float boxOpenTime() const { return _twirlFadeInDuration + _boxOpenDelay; }
    float newAppearTime() const { return boxOpenTime() + _boxFrontToBackDelay; }

    platform::view::SpriteRenderer* twirlVfx() const { return _twirlVfx; }
    platform::view::SpriteRenderer* shineVfx() const { return _shineVfx; }
    platform::view::SpriteRenderer* auraVfx() const { return _auraVfx; }
    platform::view::SpriteRenderer* auraVfxBack() const { return _auraVfxBack; }
    NewGeneratorBoxAnimator* boxAnimator() const { return _boxAnimator; }
    platform::Vector3 startPosition() const { return _from; }

    static constexpr const char* kOuterEdgeProperty = "_OuterEdge";

protected:
    void Awake() override;

private:
    template <class T>
    T* Part(const std::string& path) const;
    void SetFrontOrder(int32_t order);
    void ShowFront(bool shown);
    void FadeAuraFollow(platform::tween::Sequence& sequence, float at, float duration);
    ItemView* liveNewView() const;
    ItemView* liveOldView() const;

    std::string _twirlPath, _shinePath, _starsPath, _openImpactPath, _landingImpactPath, _auraBackPath, _auraPath,
        _boxPath, _frontRightPath, _frontLeftPath;

    platform::view::SpriteRenderer* _twirlVfx = nullptr;
    std::pair<float, float> _twirlAlphaRange{0, 1};
    platform::view::SpriteRenderer* _shineVfx = nullptr;
    std::pair<float, float> _shineRange{0, 1};
    platform::particles::ParticleSystem* _starsPs = nullptr;
    platform::particles::ParticleSystem* _openImpactPs = nullptr;
    platform::particles::ParticleSystem* _landingImpactPs = nullptr;
    platform::view::SpriteRenderer* _auraVfxBack = nullptr;
    platform::view::SpriteRenderer* _auraVfx = nullptr;
    NewGeneratorBoxAnimator* _boxAnimator = nullptr;
    platform::view::Drawable* _frontRightPart = nullptr;
    platform::view::Drawable* _frontLeftPart = nullptr;
    int32_t _backOrderInLayer = 10;
    int32_t _frontOrderInLayer = 15;
    float _boxFrontToBackDelay = 0.1f;
    float _twirlFadeInDuration = 0.1f;
    float _shineFillDuration = 1.0f;
    float _boxFadeInDelay = 0.5f;
    float _boxFadeInDuration = 0.5f;
    float _boxOpenDelay = 0.5f;
    bool _mpb = false;
    platform::scene::Ref<ItemView> _oldView;
    platform::scene::Ref<ItemView> _newView;
    platform::Vector3 _from{};
    const platform::Color _white{1, 1, 1, 1};
    const platform::Color _clear{1, 1, 1, 0};
    platform::Color _auraBackSolid{1, 1, 1, 1};
    platform::Color _auraBacklClear{1, 1, 1, 0};
    uint16_t _outerEdgeId = 0;
};

} // namespace Orchardy::Scripts::MergeScreen
