#pragma once
#include <chrono>
#include <functional>

namespace platform {
class FrameLoop;
class IMonotonicClock;
} // namespace platform

namespace app {

// Longest time a quit goes on running frames for an upload still in flight.
inline constexpr std::chrono::milliseconds kQuitGrace{3000};

// Ends a run as a player's ends: the quit is heard (the game saves for it),
// then frames go on while `inFlight` holds (the cloud save's upload), so the
// cloud is not a session behind, for `grace` of `clock` at most. What is still
// pending then ends cancelled, while the game it resumes into still exists;
// the save stays marked for upload at the next start. True when nothing was
// left in flight.
bool FinishQuit(platform::FrameLoop& loop, const std::function<bool()>& inFlight, const platform::IMonotonicClock& clock,
                const std::function<void()>& frame, std::chrono::milliseconds grace = kQuitGrace);

} // namespace app
