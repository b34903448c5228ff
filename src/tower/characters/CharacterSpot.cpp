/*
 * Keeps the list of characters that hold a place on a node, whether already standing there or only
 * expected. Reserving adds to the list alone, placing also reparents the character, and removal
 * undoes both. The list holds plain pointers and owns nothing, so a character has to be removed
 * before it is destroyed.
 */
#include "tower/characters/CharacterSpot.h"

#include "tower/characters/ITowerCharacterView.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Orchardy::Scripts::Tower {

CharacterSpot::CharacterSpot(platform::scene::ComponentSettings& settings)
    : isWillowSpot(settings.GetBool("isWillowSpot", false)),
      isWalkable(settings.GetBool("isWalkable", false)),
      maxCharacters(settings.GetInt("maxCharacters", 1)),
      rightFacing(settings.GetBool("rightFacing", true)) {
    if (const nlohmann::json* raw = settings.GetRaw("bounds")) {
        if (raw->is_array() && raw->size() == 4 && std::all_of(raw->begin(), raw->end(), [](const auto& v) { return v.is_number(); }))
            bounds = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
        else
            settings.AddProblem("bounds", "expected [x, y, width, height]");
    }
}

bool CharacterSpot::isAvailable() const {
    // A negative maxCharacters counts as zero. Children and reservations are compared separately:
    // with room for 2, one character standing and another on its way give 1 child but 2
    // reservations, so the spot is full.
    const size_t capacity = static_cast<size_t>(std::max(maxCharacters, 0));
    return node().childCount() < capacity && _characters.size() < capacity;
}

bool CharacterSpot::HasCharacter(const ITowerCharacterView& character) const {
    return std::find(_characters.begin(), _characters.end(), &character) != _characters.end();
}

bool CharacterSpot::ReserveFor(ITowerCharacterView& character) {
    if (HasCharacter(character)) return false;
    _characters.push_back(&character);
    return true;
}

void CharacterSpot::PlaceCharacter(ITowerCharacterView& character) {
    // Does nothing for a character that reserved earlier, so the list holds it once.
    ReserveFor(character);
    platform::scene::Node& moved = character.transform();
    moved.SetParent(&node(), true);
    // Local to the new parent, so it has to follow SetParent.
    moved.setLocalPosition({0, 0, 0});
    character.Flip(rightFacing);
}

void CharacterSpot::RemoveCharacter(ITowerCharacterView& character) {
    auto at = std::find(_characters.begin(), _characters.end(), &character);
    if (at == _characters.end()) return;
    _characters.erase(at);
    character.transform().SetParent(nullptr, true);
}

} // namespace Orchardy::Scripts::Tower
