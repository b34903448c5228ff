#pragma once
#include "events/mini_merge/traveler/MiniMergeTravelerCollectionsState.h"

#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <string>

namespace platform::render {
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
} // namespace platform::ui

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

struct MiniMergeCollectionsSlotViewData {
    std::string itemId;
    const platform::render::Sprite* sprite = nullptr;
    // The item and the screen point of the slot's centre.
    std::function<void(const std::string&, platform::Vector2)> onClaim;
};

// One item of the collection book: a question mark until the item is
// discovered, a hopping reward to tap once it is, the item's picture once
// its reward is taken.
//
// Template settings: "icon", "defaultBg", "unknownBg", "rewardButton" (node paths); "bgDefault", "bgReward" (sprite names).
class MiniMergeCollectionsSlotView final : public Core::InnerView<MiniMergeCollectionsSlotViewData> {
public:
    using SlotState = MiniMergeTravelerCollectionsState::SlotState;

    explicit MiniMergeCollectionsSlotView(platform::scene::ComponentSettings& settings);

    void Setup(const MiniMergeCollectionsSlotViewData& data) override;
    void Render(SlotState state);

    platform::ui::Image* icon() const { return _icon.get(); }
    platform::ui::Image* defaultBg() const { return _defaultBg.get(); }
    platform::scene::Node* unknownBg() const { return _unknownBg; }
    platform::ui::Button* rewardButton() const { return _rewardButton.get(); }
    bool isHopping() const { return _isHopping; }
    const std::string& itemId() const { return _itemId; }
    // The screen point a claim reports: the centre of the slot's world rect.
    platform::Vector2 ClaimPoint() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetHopping(bool hopping);

    std::string _iconPath, _defaultBgPath, _unknownBgPath, _rewardButtonPath, _bgDefaultName, _bgRewardName;
    platform::scene::Ref<platform::ui::Image> _icon, _defaultBg;
    platform::scene::Node* _unknownBg = nullptr;
    platform::scene::Ref<platform::ui::Button> _rewardButton;
    std::string _itemId;
    bool _isHopping = false;
    platform::Vector3 _hopRestPosition{}, _hopRestScale{1, 1, 1};
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
