#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Every level of the open board with what it pays.
struct MiniMergeRewardsWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
