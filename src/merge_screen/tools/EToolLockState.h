#pragma once

namespace Orchardy::Scripts::MergeScreen::Tools {

enum class EToolLockState { Locked = 0, ReadyToUnlock = 1, Unlocked = 2 };

} // namespace Orchardy::Scripts::MergeScreen::Tools
