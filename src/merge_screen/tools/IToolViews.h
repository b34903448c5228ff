#pragma once
#include "merge_screen/tools/EToolLockState.h"

#include "platform/task/Task.h"

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::MergeScreen::Tools {

// The mortar beside the field.
class IMortarView {
public:
    virtual ~IMortarView() = default;
    virtual platform::scene::Node& transform() = 0;
    // Tint, the level marker while locked, interaction on or off.
    virtual void SetState(EToolLockState lockState) = 0;
    virtual void Idle() = 0;
    virtual task::Task<void> Appear() = 0;
    virtual void MillItem() = 0;
};

// The flask beside the field.
class IFlaskView {
public:
    virtual ~IFlaskView() = default;
    virtual platform::scene::Node& transform() = 0;
    // The level marker while locked.
    virtual void SetState(EToolLockState lockState) = 0;
    virtual task::Task<void> Appear() = 0;
};

} // namespace Orchardy::Scripts::MergeScreen::Tools
