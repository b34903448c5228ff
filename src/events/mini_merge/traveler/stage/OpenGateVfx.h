#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The stage door's gate opening: a twirl fading in, a shine filling outwards,
// stars, an impact burst and an aura flash. Its node is the portal the travel
// overlay grows over the screen.
//
// Template settings (paths below this node; a missing part is skipped):
// "twirl", "shine", "auraBack", "aura" (SpriteRenderers), "stars",
// "openImpact" (ParticleSystems); "twirlAlphaRange", "shineRange" ([x, y],
// [0, 1]); "twirlFadeInDuration" (0.1), "shineFillDuration" (1),
// "boxOpenDelay" (0.5).
class OpenGateVfx final : public platform::scene::Component {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kOuterEdge = "_OuterEdge";
    static constexpr float kAuraFadeDelay = 0.2f;
    static constexpr float kAuraFadeDuration = 0.3f;

    OpenGateVfx() = default;
    explicit OpenGateVfx(platform::scene::ComponentSettings& settings);

    void Setup() { Hide(); }
    void Hide();
    void ShowOpened();
    // The gate opens: `onOpened` runs with the impact, `twirlFadeInDuration` +
    // `boxOpenDelay` in; the aura's fade ends the sequence.
    platform::tween::Sequence PlayPortalAppear(Callback onOpened);
    void ReplayImpact();
    // 0 shows no shine, 1 / 1.2 and beyond the whole of it.
    void SetShine(float t);
    platform::Color EvaluateTwirlOpenColor() const;

    float impactTime() const { return _twirlFadeInDuration + _boxOpenDelay; }
    platform::view::SpriteRenderer* twirl() const { return _twirlVfx; }
    platform::view::SpriteRenderer* shine() const { return _shineVfx; }
    platform::view::SpriteRenderer* aura() const { return _auraVfx; }
    platform::view::SpriteRenderer* auraBack() const { return _auraVfxBack; }
    platform::particles::ParticleSystem* stars() const { return _starsPs; }
    platform::particles::ParticleSystem* openImpact() const { return _openImpactPs; }

protected:
    void Awake() override;

private:
    template <class T>
    T* Part(const std::string& path) const;
    void Resolve();

    std::string _twirlPath, _shinePath, _starsPath, _openImpactPath, _auraBackPath, _auraPath;
    platform::view::SpriteRenderer* _twirlVfx = nullptr;
    platform::view::SpriteRenderer* _shineVfx = nullptr;
    platform::view::SpriteRenderer* _auraVfxBack = nullptr;
    platform::view::SpriteRenderer* _auraVfx = nullptr;
    platform::particles::ParticleSystem* _starsPs = nullptr;
    platform::particles::ParticleSystem* _openImpactPs = nullptr;
    platform::Vector2 _twirlAlphaRange{0, 1};
    platform::Vector2 _shineRange{0, 1};
    float _twirlFadeInDuration = 0.1f;
    float _shineFillDuration = 1.0f;
    float _boxOpenDelay = 0.5f;
    bool _resolved = false;
    platform::Color _auraBackSolid{1, 1, 1, 1};
    platform::Color _auraBackClear{1, 1, 1, 0};
    Callback _onOpened;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
