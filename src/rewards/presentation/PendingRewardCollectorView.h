#pragma once
#include "platform/math/Vector.h"
#include "rewards/presentation/RewardCollectorView.h"

#include <optional>

namespace platform::ui { class RectTransform; }

namespace Orchardy::Scripts::Rewards {

// The collector of the merge screen's pending-reward box: the box slides in
// from the left while rewards fly to it and slides out of the screen after
// they landed. Settings as RewardCollectorView; its node needs a RectTransform.
class PendingRewardCollectorView final : public RewardCollectorView {
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSlideInOffsetX = -100.0f;
    static constexpr float kHiddenX = -500.0f;

    using RewardCollectorView::RewardCollectorView;

    task::Task<void> Appear() override;
    task::Task<void> Disappear() override;

private:
    platform::ui::RectTransform* Box();

    // Where the box shows, as it was laid out before the first slide; an
    // appear after a disappear brings it back there rather than sliding in
    // from where the slide-out left it.
    std::optional<platform::Vector2> _shownPosition;
};

} // namespace Orchardy::Scripts::Rewards
