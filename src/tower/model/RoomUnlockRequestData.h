/*
 * Carries one room's unlock request, with a callback that may be empty.
 */
#pragma once
#include <functional>
#include <string>

namespace Orchardy::Scripts::Tower {

struct RoomUnlockRequestData {
    std::string roomId;
    std::function<void()> onComplete;
};

} // namespace Orchardy::Scripts::Tower
