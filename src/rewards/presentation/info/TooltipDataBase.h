#pragma once

namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::Rewards {

class IRewardInfoView;

// Where a reward tooltip goes: the rect it is placed in and stays inside,
// what it points at, and the tooltip whose info button opened it, if any.
class TooltipDataBase {
public:
    virtual ~TooltipDataBase() = default;

    platform::ui::RectTransform* parentTransform = nullptr;
    platform::ui::RectTransform* targetTransform = nullptr;
    IRewardInfoView* infoParent = nullptr;
};

} // namespace Orchardy::Scripts::Rewards
