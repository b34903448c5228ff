#pragma once
#include "tower/characters/FamiliarTowerCharacterAnimator.h"
#include "tower/characters/TowerCharacterView.h"

namespace Orchardy::Scripts::Tower {

class ITowerCameraController;
class WillowCharacter;

// The familiar in the tower. Besides standing on spots like everyone, once
// told to follow it flies after Willow every frame: to the anchor she
// carries while that is well inside the screen (trailing hearts), otherwise
// it keeps within the screen's central box. Each frame covers a tenth of the
// way left, so the flight eases out.
class FamiliarTowerCharacter final : public TowerCharacterView<FamiliarTowerCharacterAnimator> {
public:
    // The central box of the screen, in viewport terms.
    static constexpr float kBoxMin = 0.2f, kBoxMax = 0.8f;
    static constexpr float kFollowFactor = 0.1f;
    static constexpr float kTiltFactor = 0.3f;

    using TowerCharacterView::TowerCharacterView;

    // Nothing happens for no spot or the spot it already stands on.
    task::Task<void> TeleportTo(CharacterSpot* spot) override;
    void FollowCameraAndWillow(ITowerCameraController* cam, WillowCharacter* willow);
    void ShowCloak(bool show);

    // One frame of the flight.
    void Fly();
    bool isFollowing() const { return _cam != nullptr; }

protected:
    void Update() override;

private:
    platform::Vector2 EvaluateTarget(platform::Vector2 position);

    platform::scene::Ref<WillowCharacter> _willow;
    ITowerCameraController* _cam = nullptr;
};

} // namespace Orchardy::Scripts::Tower
