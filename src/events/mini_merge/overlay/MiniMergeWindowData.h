#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The board window's data. It sits with the event layer, below the window's
// views, so the traveler's offers and presenters can name the window they open.
struct MiniMergeWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
