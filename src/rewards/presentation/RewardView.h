/*
 * Declares a view that caches pointers to its image, label and star the first time one of them is
 * needed.
 */
#pragma once
#include "rewards/presentation/IRewardView.h"
#include "rewards/presentation/RewardViewData.h"
#include "ui/views/InnerView.h"

#include <string>

namespace platform::scene { class ComponentSettings; }
namespace platform::ui { class Image; class Text; }

namespace Orchardy::Scripts::Rewards {

// The standard picture-plus-amount view. Settings: "rewardSprite" (path of the
// image; empty = own node), "amountText" and "maxLvlStar" (optional paths).
class RewardView : public Core::InnerView<RewardViewData>, public IRewardView {
public:
    explicit RewardView(platform::scene::ComponentSettings& settings);

    void Setup(const RewardViewData& data) override;

    // These may be called before the view wakes, as they resolve the parts themselves; null means
    // the part was not found.
    platform::ui::Image* rewardSprite();
    platform::ui::Text* amountText();
    platform::ui::Image* maxLvlStar();

protected:
    void Awake() override;

private:
    void ResolveParts();

    std::string _rewardSpritePath, _amountTextPath, _maxLvlStarPath;
    // Pointers into the node tree, not owned here and null until ResolveParts has run.
    platform::ui::Image* _rewardSprite = nullptr;
    platform::ui::Text* _amountText = nullptr;
    platform::ui::Image* _maxLvlStar = nullptr;
    bool _resolved = false;
};

} // namespace Orchardy::Scripts::Rewards
