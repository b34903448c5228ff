#pragma once
#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The one-plus-one window shows the running offer; it needs nothing more.
struct MiniMergeOfferWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
