/*
 * Carries a character's id into a tower character view's Setup, comparable by value and printable,
 * so id "x" reads as TowerCharacterViewData { id = x }.
 */
#pragma once
#include <ostream>
#include <string>

namespace Orchardy::Scripts::Tower {

// Which character a tower character view shows.
struct TowerCharacterViewData {
    std::string id;

    bool operator==(const TowerCharacterViewData&) const = default;
    std::string ToString() const { return "TowerCharacterViewData { id = " + id + " }"; }
};

inline std::ostream& operator<<(std::ostream& out, const TowerCharacterViewData& data) { return out << data.ToString(); }

} // namespace Orchardy::Scripts::Tower
