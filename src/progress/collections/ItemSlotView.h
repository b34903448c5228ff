#pragma once
#include "progress/collections/ItemSlotViewData.h"

#include "ui/views/InnerView.h"

#include "platform/math/Color.h"
#include "platform/core/Random.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::MergeField {
struct ItemDescriptor;
}
namespace Orchardy::Scripts::UI {
class ICollectablesAnimationConfig;
template <typename T>
class CollectCurrencyAnimator;
} // namespace Orchardy::Scripts::UI

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Progress {

// One item level: unknown, discovered (a faint picture) or unlocked; with its
// discovery reward to take while one waits and rewards are on, the info
// button of a generator, and, where asked for, the item's count.
//
// Template settings: "itemIcon", "defaultBgImage", "unknownBgImage" (node
// paths), "counter", "counterText", "counterButton", "infoButton",
// "rewardButton" (node paths, each may be absent), "bgDefault",
// "bgSelected", "bgReward" (sprite names), "solidColor",
// "semitransparentColor".
class ItemSlotView : public Core::InnerView<ItemSlotViewData> {
public:
    explicit ItemSlotView(platform::scene::ComponentSettings& settings);
    ~ItemSlotView() override;

    using Core::InnerView<ItemSlotViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Setup(const ItemSlotViewData& data) override;

    platform::ui::Image* itemIcon() const { return _itemIcon.get(); }
    platform::ui::Image* defaultBgImage() const { return _defaultBgImage.get(); }
    platform::ui::Image* unknownBgImage() const { return _unknownBgImage.get(); }
    platform::ui::Button* rewardButton() const { return _rewardButton.get(); }
    platform::ui::Button* infoButton() const { return _infoButton.get(); }
    platform::ui::Button* counterButton() const { return _counterButton.get(); }
    platform::ui::Text* counterText() const { return _counterText.get(); }
    platform::scene::Node* counter() const { return _counter; }
    const std::string& bgReward() const { return _bgReward; }
    const std::string& bgDefault() const { return _bgDefault; }
    const std::string& bgSelected() const { return _bgSelected; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetupKnown(const ItemSlotViewData& data);
    void SetupUnknown();
    void SetupInfoButton(const MergeField::ItemDescriptor& descriptor);
    void SetupCounter(const ItemSlotViewData& data);
    void HideCount();
    void SetBackground(const std::string& sprite);
    static task::Task<void> ClaimItem(platform::scene::Ref<ItemSlotView> slot, ItemSlotViewData data);

    std::string _itemIconPath, _counterPath, _counterTextPath, _counterButtonPath, _defaultBgImagePath,
        _unknownBgImagePath, _infoButtonPath, _rewardButtonPath;
    std::string _bgDefault, _bgSelected, _bgReward;
    platform::Color _solidColor, _semitransparentColor;
    platform::scene::Ref<platform::ui::Image> _itemIcon;
    platform::scene::Node* _counter = nullptr;
    platform::scene::Ref<platform::ui::Text> _counterText;
    platform::scene::Ref<platform::ui::Button> _counterButton;
    platform::scene::Ref<platform::ui::Image> _defaultBgImage;
    platform::scene::Ref<platform::ui::Image> _unknownBgImage;
    platform::scene::Ref<platform::ui::Button> _infoButton;
    platform::scene::Ref<platform::ui::Button> _rewardButton;
    platform::tween::Tween _rewardJump;
    platform::Random _random;
    std::unique_ptr<UI::ICollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
    // Null for a slot no container injected.
    std::shared_ptr<rx::MessageBroker> _broker;
};

// A picture and how far the player has got with it, without any reward.
//
// Template settings: "itemIcon", "defaultBgImage", "unknownBgImage" (node
// paths), "bgDefault" (sprite name), "solidColor", "semitransparentColor".
class SimpleItemSlotView : public Core::InnerView<SimpleItemSlotViewData> {
public:
    explicit SimpleItemSlotView(platform::scene::ComponentSettings& settings);

    void Setup(const SimpleItemSlotViewData& data) override;

    platform::ui::Image* itemIcon() const { return _itemIcon.get(); }
    platform::ui::Image* defaultBgImage() const { return _defaultBgImage.get(); }
    platform::ui::Image* unknownBgImage() const { return _unknownBgImage.get(); }

protected:
    void Awake() override;

private:
    std::string _itemIconPath, _defaultBgImagePath, _unknownBgImagePath, _bgDefault;
    platform::Color _solidColor, _semitransparentColor;
    platform::scene::Ref<platform::ui::Image> _itemIcon;
    platform::scene::Ref<platform::ui::Image> _defaultBgImage;
    platform::scene::Ref<platform::ui::Image> _unknownBgImage;
};

} // namespace Orchardy::Scripts::Progress
