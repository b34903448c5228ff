#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The progress offer's window shows the running offer; it needs nothing more.
struct MiniMergeProgressOfferWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
