#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Rect.h"

#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Tower {

class ITowerCharacterView;

// A place in a room (or outside the rooms) where characters stand. It keeps
// the characters placed on it or heading for it; any other object under it
// uses up its room too.
//
// Template settings: "isWillowSpot", "isWalkable", "maxCharacters" (1),
// "rightFacing" (true), "bounds" ([x, y, width, height] in the spot's
// space, default one unit wide and two high standing on the origin).
class CharacterSpot : public Core::InnerView<> {
public:
    CharacterSpot() = default;
    explicit CharacterSpot(platform::scene::ComponentSettings& settings);

    bool isAvailable() const;
    bool HasCharacter(const ITowerCharacterView& character) const;
    // True when the character was not reserved or placed here yet.
    bool ReserveFor(ITowerCharacterView& character);
    // Reserves, takes the character as a child at the origin and turns it the spot's way.
    virtual void PlaceCharacter(ITowerCharacterView& character);
    // A character the spot does not hold is left alone.
    virtual void RemoveCharacter(ITowerCharacterView& character);
    const std::vector<ITowerCharacterView*>& characters() const { return _characters; }

    bool isWillowSpot = false;
    bool isWalkable = false;
    int maxCharacters = 1;
    bool rightFacing = true;
    platform::Rect bounds{-0.5f, 0, 1, 2};

private:
    std::vector<ITowerCharacterView*> _characters;
};

} // namespace Orchardy::Scripts::Tower
