/*
 * Tells the event window which of its forms to show; OpenEventCard sets the kind, and data left
 * untouched shows ComingSoon.
 */
#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// What the traveler's event window shows.
enum class MiniMergeTravelerEventWindowKind { ComingSoon = 0, Started = 1, Completed = 2, Ended = 3 };

struct MiniMergeTravelerEventWindowData : Core::WindowData {
    MiniMergeTravelerEventWindowKind kind = MiniMergeTravelerEventWindowKind::ComingSoon;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
