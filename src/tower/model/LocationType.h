/*
 * Tells what kind of place holds a character, saved by number.
 */
#pragma once

namespace Orchardy::Scripts::Tower {

enum class LocationType {
    None = 0,
    Room = 1,
};

} // namespace Orchardy::Scripts::Tower
