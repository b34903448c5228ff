#pragma once
#include "rewards/presentation/info/IInfoVIew.h"

namespace Orchardy::Scripts::Rewards {

// A view that reward cells can sit in and whose tooltips then count as
// opened from it (the container tooltip). Adds nothing to IInfoVIew.
class IRewardInfoView : public IInfoVIew {};

} // namespace Orchardy::Scripts::Rewards
