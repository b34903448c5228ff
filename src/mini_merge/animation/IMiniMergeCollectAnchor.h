#pragma once
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::MiniMerge {

// Board hook: the world point collected items fly to (an event's progress bar).
class IMiniMergeCollectAnchor {
public:
    virtual ~IMiniMergeCollectAnchor() = default;
    virtual bool hasAnchor() const = 0;
    virtual platform::Vector3 GetWorldPosition() const = 0;
};

// No such point: collected copies fade out where they spread.
class MiniMergeNullCollectAnchor final : public IMiniMergeCollectAnchor {
public:
    bool hasAnchor() const override { return false; }
    platform::Vector3 GetWorldPosition() const override { return {}; }
};

} // namespace Orchardy::Scripts::MiniMerge
