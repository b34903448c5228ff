#pragma once

namespace Orchardy::Scripts::MiniMerge {

// Board hook for props on the board that answer a tap (a stage door, a
// pending stack): a component on the collider's node or one of its parents.
class IMiniMergeWorldTapTarget {
public:
    virtual ~IMiniMergeWorldTapTarget() = default;
    virtual void HandleTap() = 0;
};

} // namespace Orchardy::Scripts::MiniMerge
