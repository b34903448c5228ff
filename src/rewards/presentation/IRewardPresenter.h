#pragma once
#include "platform/math/Vector.h"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace platform::render { struct Sprite; }
namespace Orchardy::Scripts::Core { class IWindowService; }

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;
class IRewardView;
class RewardData;
struct CollectAnimationSettings;

// A resolved sprite with the optional scale that lets item pictures fill
// their slot and the max-level flag.
struct ResolvedRewardSprite {
    std::shared_ptr<const platform::render::Sprite> sprite;
    std::optional<platform::Vector2> scaleToExtend;
    bool isMaxLvl = false;
};

// Everything the screens ask about how one reward looks and flies.
class IRewardPresenter {
public:
    virtual ~IRewardPresenter() = default;
    virtual bool hasCustomPrefab() const = 0;
    virtual bool hasCustomWindow() const = 0;
    virtual bool hasCustomInfoView() const = 0;
    // Template addresses of the entry's custom view and info view (empty: none).
    virtual const std::string& GetCustomPrefab() const = 0;
    virtual const std::string& GetCustomInfoViewPrefab() const = 0;
    virtual const CollectAnimationSettings& collectAnimationSettings() const = 0;
    // Key of the info controller; empty or "none" for no info.
    virtual const std::string& infoType() const = 0;

    virtual void SetupView(IRewardView& view, const RewardData& data, bool isShowOneAmount, bool isExtend,
                           float extendMargin) const = 0;
    // Opens the entry's own window and gives the key the window service tracks it by.
    virtual std::type_index ShowWindow(const std::shared_ptr<IRewardPromise>& promise,
                                       Core::IWindowService& windowService) = 0;
    virtual ResolvedRewardSprite ResolveSprite(const RewardData& data) const = 0;
    virtual std::shared_ptr<const platform::render::Sprite> ResolveCollectedSprite(const RewardData& data) const = 0;
    virtual std::string FormatAmount(const RewardData& data) const = 0;
};

} // namespace Orchardy::Scripts::Rewards
