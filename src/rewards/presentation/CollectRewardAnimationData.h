#pragma once
#include "platform/math/Vector.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;
class IRewardPresenter;

// One reward of a collect flight: the promise, its presenter and where its
// flight starts (world space).
struct CollectRewardAnimationData {
    std::shared_ptr<IRewardPromise> promise;
    std::shared_ptr<IRewardPresenter> presenter;
    platform::Vector2 startPos;
};

} // namespace Orchardy::Scripts::Rewards
