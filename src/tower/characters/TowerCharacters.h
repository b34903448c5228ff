#pragma once
#include "tower/characters/FamiliarTowerCharacterAnimator.h"
#include "tower/characters/TowerAvatarAnimator.h"
#include "tower/characters/TowerCharacterView.h"

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Tower {

// A side character of the story scenes.
class SimpleTowerSideCharacter final : public TowerCharacterView<TowerAvatarAnimator> {
public:
    using TowerCharacterView::TowerCharacterView;
};

// Willow, who carries the anchor the familiar follows. Sent to the spot she
// stands on she stays put, with no teleport.
//
// Template settings beyond the character view's: "familiarAnchor" (node path).
class WillowCharacter final : public TowerCharacterView<WillowCharacterAnimator> {
public:
    WillowCharacter() = default;
    explicit WillowCharacter(platform::scene::ComponentSettings& settings);

    task::Task<void> TeleportTo(CharacterSpot* spot) override;
    platform::scene::Node* familiarAnchor() const { return _familiarAnchor.get(); }

protected:
    void Awake() override;

private:
    std::string _anchorPath;
    platform::scene::Ref<platform::scene::Node> _familiarAnchor;
};

// "TowerAvatarAnimator", "WillowCharacterAnimator", "FamiliarTowerCharacterAnimator",
// "SimpleTowerSideCharacter", "WillowCharacter", "FamiliarTowerCharacter", "CharacterSpot", "CharacterChoreView".
bool RegisterTowerCharacterComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Tower
