#pragma once
#include "ui/views/InnerView.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
struct ItemConfig;
} // namespace Orchardy::Scripts::MergeField

namespace Orchardy::Scripts::Core {

class IPotSkinIcons;

// The common picture-plus-amount view of one older reward record: an item
// of the field by its configuration, a currency by its own sprite, a tool,
// pot, sticker pack, experience or coin craze by the icons of the field's
// configuration; story, room and renovation rewards show no amount.
//
// Template settings (paths below the component's node): "rewardSprite"
// (image; empty: own node), "amountText", optional "maxTierIcon" and
// "amountHolder" (what shows and hides around the amount); flags
// "isExtendContentSize" (false), "isShowOneAmount" (true),
// "isShowMaxLvlIndicator" (false), "isShowRewardAmount" (true); sprite names
// "coinCurrencySprite", "energyCurrencySprite", "gemCurrencySprite".
// Sprites are looked up by name in the interface's sprite source.
class RewardView : public InnerView<Rewards::PendingRewardData> {
public:
    explicit RewardView(platform::scene::ComponentSettings& settings);

    using InnerView<Rewards::PendingRewardData>::Construct;
    void Construct(di::Resolver& resolver) override;
    // Either may be null: item and icon rewards are then reported and skipped.
    void Construct(std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig,
                   std::shared_ptr<const Data::IStaticDataService> staticDataService,
                   std::shared_ptr<const IPotSkinIcons> potSkinIcons = nullptr);

    // Raises (std::out_of_range) for a sticker pack the sticker assets lack.
    void Setup(const Rewards::PendingRewardData& reward) override;
    // Hides the amount, now and at every later set-up.
    void HideAmount();

    // The reward's id; none before the first set-up.
    std::optional<std::string> id() const;
    platform::ui::RectTransform* rectTransform() const;
    platform::ui::Image* rewardSprite() const { return _rewardSprite.get(); }
    platform::ui::Text* amountText() const { return _amountText.get(); }
    platform::ui::Image* maxTierIcon() const { return _maxTierIcon.get(); }
    // The item configuration of the last item reward; null for any other.
    const MergeField::ItemConfig* itemConfig() const { return _itemConfig; }
    bool isShowRewardAmount() const { return _isShowRewardAmount; }
    bool isShowMaxLvlIndicator() const { return _isShowMaxLvlIndicator; }
    bool isExtendContentSize() const { return _isExtendContentSize; }

protected:
    void Awake() override;

    // The scale that fits the last item's drawing into the icon frame.
    platform::Vector3 ContentDerivedScale() const;
    // The amount holder, or the amount text's own object without one.
    void SetAmountTextVisible(bool visible);
    platform::scene::Node* amountObject() const;

private:
    bool SetupFieldItemReward(const Rewards::PendingRewardData& reward);
    void SetupNonFieldItemReward(const Rewards::PendingRewardData& reward);
    void SetAmountText(const Rewards::PendingRewardData& reward, const std::string& prefix);
    void SetSprite(const std::string& name);
    std::string ConfigIcon(std::string MergeField::MergeFieldConfig::*icon) const;
    std::string PotIcon(const std::string& skinId) const;
    std::string StickerPackIcon(const std::string& packId) const;

    std::string _rewardSpritePath, _maxTierIconPath, _amountHolderPath, _amountTextPath;
    std::string _coinCurrencySprite, _energyCurrencySprite, _gemCurrencySprite;
    // As the template sets them; each set-up starts from these.
    bool _templateExtendContentSize, _templateShowMaxLvlIndicator, _templateShowRewardAmount;
    bool _isExtendContentSize, _isShowOneAmount, _isShowMaxLvlIndicator, _isShowRewardAmount;
    platform::scene::Ref<platform::ui::Image> _rewardSprite, _maxTierIcon;
    platform::scene::Ref<platform::scene::Node> _amountHolder;
    platform::scene::Ref<platform::ui::Text> _amountText;
    platform::Vector3 _spriteRestScale{1, 1, 1};
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    std::shared_ptr<const Data::IStaticDataService> _staticDataService;
    std::shared_ptr<const IPotSkinIcons> _potSkinIcons;
    const MergeField::ItemConfig* _itemConfig = nullptr;
};

} // namespace Orchardy::Scripts::Core
