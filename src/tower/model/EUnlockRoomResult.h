/*
 * Success means the unlock was requested; the room opens later, on completion.
 */
#pragma once

namespace Orchardy::Scripts::Tower {

enum class EUnlockRoomResult {
    Success = 0,
    RoomNotFound = 1,
    AlreadyUnlocked = 2,
};

} // namespace Orchardy::Scripts::Tower
