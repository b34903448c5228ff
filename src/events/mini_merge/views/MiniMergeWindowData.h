/*
 * Adds no fields, so setup receives only what the base carries.
 */
#pragma once
#include "ui/windows/WindowData.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeWindowData : Core::WindowData {};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
