#pragma once
#include "tower/characters/TowerCharacterViewData.h"

#include "platform/task/Task.h"

#include <string>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Tower {

class CharacterChoreView;
class CharacterSpot;

// A character standing in the tower, as the characters view and the spots see it.
class ITowerCharacterView {
public:
    virtual ~ITowerCharacterView() = default;

    virtual const std::string& id() const = 0;
    virtual platform::scene::Node& transform() const = 0;
    virtual void Setup(const TowerCharacterViewData& data) = 0;
    // Disappears, moves onto the spot and appears; the spot is reserved from the start.
    virtual task::Task<void> TeleportTo(CharacterSpot* spot) = 0;
    virtual void InstantTeleportTo(CharacterSpot* spot) = 0;
    virtual task::Task<void> Act() = 0;
    virtual task::Task<void> Act(const std::string& animationName) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    // Far below the tower, where a new character waits to be placed.
    virtual void MoveAwayInstantly() = 0;
    virtual void Flip(bool rightFacing) = 0;
    // The chore bubble rides along with the character from now on.
    virtual void AssignTaskView(CharacterChoreView& characterChoreView) = 0;
};

// A place holding character spots: a room, or the shared area outside the rooms.
class ITowerLocationView {
public:
    virtual ~ITowerLocationView() = default;
    // The first of its spots that holds the character, or null.
    virtual CharacterSpot* FindCurrentCharacterSpot(const ITowerCharacterView& character) const = 0;
};

} // namespace Orchardy::Scripts::Tower
