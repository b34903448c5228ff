#pragma once
#include "rewards/presentation/RewardViewHolder.h"

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <string>

namespace platform::ui { class Image; }

namespace Orchardy::Scripts::Rewards {

// A reward cell of the default reward window: hidden after set-up, grown in
// by RevealItem with the star effect bursting behind it. Extra settings:
// "starRnd", "auraVfx" (image paths), "starBorn" (path of the burst effect's
// node), "auraOfStarAlpha" (0.3).
class OnGrantRewardViewHolder : public RewardViewHolder {
public:
    explicit OnGrantRewardViewHolder(platform::scene::ComponentSettings& settings);

    void Setup(const RewardData& reward) override;

    platform::tween::Tween RevealItem(float duration, float delay, platform::tween::Ease ease, float overshoot);
    platform::tween::Tween RevealItemImmediately();
    void ShowStar();
    void SetAuraActive(bool isOn);
    static void SetImageAlpha(platform::ui::Image* image, float alpha);

private:
    platform::ui::Image* Part(const std::string& path);
    platform::scene::Node* StarBorn();

    std::string _starRndPath, _auraVfxPath, _starBornPath;
    float _auraOfStarAlpha;
};

} // namespace Orchardy::Scripts::Rewards
