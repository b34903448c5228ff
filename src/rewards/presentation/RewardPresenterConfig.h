#pragma once
#include "rewards/presentation/CollectAnimationSettings.h"
#include "rewards/presentation/ERewardViewType.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::Rewards {

class IRewardWindowOpener;

// One presentation entry: how rewards of one key look, fly and open.
struct RewardPresenterConfig {
    ERewardViewType rewardViewType = ERewardViewType::Default;
    // Key of the sprite source, for Default.
    std::string spriteSource;
    // Template address of the custom view; empty for none.
    std::string prefabOverride;
    // The picture, for DirectSprite.
    std::shared_ptr<const platform::render::Sprite> directSprite;
    // "{0}" is the count; empty shows the plain number.
    std::string textFormat;
    // Localization key of a format as above, for an amount with a unit ("{0} min"); the text
    // format stands in while the key has no text.
    std::string textFormatKey;
    CollectAnimationSettings collectAnimationSettings;
    std::shared_ptr<IRewardWindowOpener> windowOpener;
    std::string infoType;
    std::string infoViewPrefabOverride;

    bool hasCustomWindow() const { return windowOpener != nullptr; }
    bool hasCustomInfoView() const { return !infoViewPrefabOverride.empty(); }
    bool hasInfoType() const { return !infoType.empty() && infoType != "none"; }
};

} // namespace Orchardy::Scripts::Rewards
