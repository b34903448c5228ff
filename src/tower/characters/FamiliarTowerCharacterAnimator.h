#pragma once
#include "tower/characters/TowerAvatarAnimator.h"

#include <string>

namespace Orchardy::Scripts::Tower {

// The familiar's tower avatar: a default skin and a cloak skin, and a trail
// of hearts switched on and off.
//
// Template settings beyond the tower avatar's: "defaultSkin", "cloakSkin",
// "heartsTrail" (node path).
class FamiliarTowerCharacterAnimator : public TowerAvatarAnimator {
public:
    FamiliarTowerCharacterAnimator() = default;
    explicit FamiliarTowerCharacterAnimator(platform::scene::ComponentSettings& settings);

    void Setup() override;
    void ShowCloak(bool show);
    void SetHeartsAnimation(bool isToShow);
    bool isHeartsAnimating() const { return _isHeartsAnimating; }

    std::string defaultSkin;
    std::string _cloakSkin;
    platform::scene::Ref<platform::scene::Node> _heartsTrail;

protected:
    void Awake() override;

private:
    void SetSkin(const std::string& skin);

    std::string _heartsPath;
    bool _isHeartsAnimating = false;
};

// Willow's tower avatar: the tower avatar as it stands.
class WillowCharacterAnimator : public TowerAvatarAnimator {
public:
    using TowerAvatarAnimator::TowerAvatarAnimator;
};

} // namespace Orchardy::Scripts::Tower
