#pragma once
#include "core/extensions/AnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"

#include "platform/scene/Component.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/Task.h"

#include <memory>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class TemplateRegistry;
class ViewTemplate;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::Tower {

class TowerWallCrackView;

// Animates a locked wall: its shader ("_Dissolve" with "_DISSOLVE_ON" /
// "_RIPPLE_ON", "_spriteRect" for atlas sprites), windows, roofs, particles,
// the crack and the camera shakes.
class TowerWallAnimator : public platform::scene::Component {
public:
    static constexpr const char* _DISSOLVE_KEYWORD = "_DISSOLVE_ON";
    static constexpr const char* _RIPPLE_KEYWORD = "_RIPPLE_ON";
    static constexpr float _CAM_SHAKE_STRENGTH = 0.05f;
    static constexpr float kShakeRandomness = 90;

    // Set in the scene. The renderer draws with its own material instance.
    platform::view::SpriteRenderer* _renderer = nullptr;
    std::vector<platform::view::SpriteRenderer*> _windowsSr;
    std::vector<platform::view::SpriteRenderer*> _roofsSr;
    Core::AnimationSettings _dissolveAnimationSettings;
    Core::AnimationSettings _ripplingAnimationSettings;
    Core::ScaleAnimationSettings _windowDisappearAnimationSettings;
    platform::particles::ParticleSystem* _dissolveWallParticles = nullptr;
    platform::particles::ParticleSystem* _rippleWallParticles = nullptr;
    std::shared_ptr<const platform::scene::ViewTemplate> _towerWallCrackPrefab;
    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;

    bool isRippling() const { return _isRippling; }
    TowerWallCrackView* towerWallCrack() const { return _towerWallCrack; }

    task::Task<void> PlayRippleAnimation(platform::scene::Node* camera);
    void SetReadyToUnlock();
    task::Task<void> PlayWallCrackAnimation(platform::scene::Node* camera, task::CancellationToken token);
    task::Task<void> PlayDissolveAnimation(platform::scene::Node* camera, task::CancellationToken token);
    // Starts the dissolve on the main camera, unawaited; for scene bindings.
    void PlayDissolveAnimation();
    // "_Dissolve" from 0 to 1 over the settings' duration with their ease; the delay is not used.
    task::Task<void> DoDissolveAsync(const Core::AnimationSettings& as);
    // Every sprite renderer on this object and its active descendants named "Window…", in hierarchy order.
    void ValidateWindows();

protected:
    void Awake() override;

private:
    void ApplySpriteRect();
    void ShakePosition(platform::scene::Node* camera, float duration, int vibrato);

    bool _isRippling = false;
    uint16_t _dissolveKey;
    uint16_t _uvRectKey;
    TowerWallCrackView* _towerWallCrack = nullptr;

public:
    TowerWallAnimator();
};

} // namespace Orchardy::Scripts::Tower
