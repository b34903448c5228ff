/*
 * Hangs the chore bubble on a character, gives Willow her familiar anchor and her own teleport
 * check, and registers the tower's character components by name. The anchor path is read from the
 * settings at construction and resolved to a node in Awake.
 */
#include "tower/characters/TowerCharacters.h"

#include "tower/characters/CharacterChoreView.h"
#include "tower/characters/FamiliarTowerCharacter.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Tower {

void AttachChoreView(platform::scene::Node& character, CharacterChoreView& choreView, platform::Vector3 offset) {
    platform::scene::Node& bubble = choreView.node();
    // Parented first, because the offset is a local position and counts from the character.
    bubble.SetParent(&character, false);
    bubble.setLocalPosition(offset);
}

WillowCharacter::WillowCharacter(platform::scene::ComponentSettings& settings)
    : TowerCharacterView(settings), _anchorPath(settings.GetString("familiarAnchor", "")) {}

void WillowCharacter::Awake() {
    TowerCharacterView::Awake();
    // With no path set, or no node at it, the anchor stays null.
    if (!_anchorPath.empty()) _familiarAnchor = node().Find(_anchorPath);
}

task::Task<void> WillowCharacter::TeleportTo(CharacterSpot* spot) {
    // Standing on it already: no puff, no disappearing.
    if (!spot || node().parent() == &spot->node()) return task::CompletedTask();
    return TowerCharacterView::TeleportTo(spot);
}

// Register stands left of && so that one failed registration doesn't skip the ones after it; the
// result is true only if all succeed.
bool RegisterTowerCharacterComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<TowerAvatarAnimator>("TowerAvatarAnimator");
    ok = registry.Register<WillowCharacterAnimator>("WillowCharacterAnimator") && ok;
    ok = registry.Register<FamiliarTowerCharacterAnimator>("FamiliarTowerCharacterAnimator") && ok;
    ok = registry.Register<SimpleTowerSideCharacter>("SimpleTowerSideCharacter") && ok;
    ok = registry.Register<WillowCharacter>("WillowCharacter") && ok;
    ok = registry.Register<FamiliarTowerCharacter>("FamiliarTowerCharacter") && ok;
    ok = registry.Register<CharacterSpot>("CharacterSpot") && ok;
    return registry.Register<CharacterChoreView>("CharacterChoreView") && ok;
}

} // namespace Orchardy::Scripts::Tower
