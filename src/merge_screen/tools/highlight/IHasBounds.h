#pragma once
#include "platform/math/Bounds.h"

namespace Orchardy::Scripts::MergeScreen::Tools {

// What a tool covers on screen, in world space, for whatever points at it.
class IHasBounds {
public:
    virtual ~IHasBounds() = default;
    virtual platform::Bounds GetBounds() const = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
