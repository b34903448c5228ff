#pragma once
// The table lives with the draw lists so canvases can name their layers too.
#include "platform/render/SortingLayers.h"

namespace platform::view {
using render::SortingLayers;
} // namespace platform::view
