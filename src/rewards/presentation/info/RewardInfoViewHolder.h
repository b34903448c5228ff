#pragma once
#include "rewards/presentation/info/RewardInfoViewHolderData.h"
#include "ui/views/InnerView.h"

#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
class Object;
} // namespace platform::scene
namespace platform::ui {
class Button;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Rewards {

class IRewardInfoView;

// The info button of a reward cell: a tap asks the reward's info controller
// to explain it, pointing at `infoViewTarget` (the holder itself when none)
// inside the window canvas.
//
// Template settings (paths below the holder's node): "infoButton" (required;
// empty: the holder's own node), "infoViewTarget" (optional).
class RewardInfoViewHolder : public Core::InnerView<RewardInfoViewHolderData> {
public:
    explicit RewardInfoViewHolder(platform::scene::ComponentSettings& settings);

    void Setup(const RewardInfoViewHolderData& data) override;
    // The tooltip this holder sits in; tooltips opened from here keep it open.
    void SetInfoParent(IRewardInfoView* infoParent);
    void ShowInfo();

    IRewardInfoView* infoParent() const;

private:
    platform::ui::Button* InfoButton() const;
    platform::ui::RectTransform* InfoViewTarget() const;

    std::string _infoButtonPath, _infoViewTargetPath;
    IRewardInfoView* _infoParent = nullptr;
    // Reads as gone once the parent tooltip is destroyed.
    platform::scene::Ref<platform::scene::Object> _infoParentObject;
};

} // namespace Orchardy::Scripts::Rewards
