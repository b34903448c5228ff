#pragma once
#include "ui/collect/ICurrencyView.h"
#include "ui/views/InnerView.h"

#include "rewards/records/PendingRewardData.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/tween/Tween.h"

#include <optional>
#include <string>

namespace platform::render {
class ISpriteSource;
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace platform::ui
namespace rx {
template <class T>
class Observable;
}
namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}
namespace Orchardy::Scripts::Core {
class RtPunchTwiceAnimation;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class IMergeFieldService;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Orders {
class IHintMessageService;
}
namespace Orchardy::Scripts::Rewards {
class IPendingRewardService;
}

namespace Orchardy::Scripts::MergeScreen {

// The box beside the field holding the rewards that wait for a free cell
// (and sticker packs waiting to be opened). It is shown exactly while the
// pending stack is not empty and always shows the top of it; a tap puts
// that reward on the field or opens the pack.
//
// Template settings (paths below this node): "rewardImage",
// "rewardCountBackground", "rewardsCount" (the count label), "receiveButton"
// (empty: this node), "background" (the box's rectangle, where refusals are
// shown), "itemAnimation" (optional punch animation; empty: none).
class MergeFieldRewardView : public Core::InnerView<>, public UI::ICurrencyView {
public:
    static constexpr float kAppearSeconds = 0.5f;

    MergeFieldRewardView(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);

    using Core::InnerView<>::Construct;
    // The pending stack and the field are needed; the hint service and the
    // sticker collection may be missing (no refusal hints; packs stay closed).
    void Construct(Rewards::IPendingRewardService* pendingRewardService,
                   const MergeField::MergeFieldConfig* mergeFieldConfig,
                   MergeField::IMergeFieldService* mergeFieldService,
                   Orders::IHintMessageService* hintMessageService,
                   const Data::IStaticDataService* staticDataService,
                   Collections::IStickerCollectionService* stickerCollectionService);

    using Core::InnerView<>::Setup;
    void Setup() override;

    // ICurrencyView
    platform::scene::Node* animationAnchor() const override;
    void PlayOnCollectAnimation() override;

    rx::Observable<Rewards::PendingRewardData> onPendingRewardAddedRx() const;
    const rx::IReadOnlyReactiveProperty<bool>& hasPendingRewardsRx() const { return _hasPendingRewardsRx; }
    const std::optional<Rewards::PendingRewardData>& currentReward() const { return _currentReward; }

    platform::ui::Image* rewardImage() const { return _rewardImage; }
    platform::ui::Text* rewardsCount() const { return _rewardsCount; }
    platform::ui::Button* receiveButton() const { return _receiveButton; }
    const platform::tween::Tween& scaleTweener() const { return _scaleTweener; }

    void ProcessRewards();

protected:
    void Awake() override;

private:
    void UpdateView();
    void UpdateRewardImage(const Rewards::PendingRewardData& reward);
    const platform::render::Sprite* StickerPackIcon(const std::string& packId) const;
    void PlaceOnField(const Rewards::PendingRewardData& reward);
    void OpenStickerPack(const Rewards::PendingRewardData& reward);
    void ShowRefusal(const std::string& message);

    const platform::render::ISpriteSource* _sprites;
    std::string _rewardImagePath, _rewardCountBackgroundPath, _rewardsCountPath, _receiveButtonPath;
    std::string _backgroundPath, _itemAnimationPath;

    rx::ReactiveProperty<bool> _hasPendingRewardsRx{false};
    platform::ui::Image* _rewardImage = nullptr;
    platform::ui::Image* _rewardCountBackground = nullptr;
    platform::ui::Text* _rewardsCount = nullptr;
    platform::ui::Button* _receiveButton = nullptr;
    platform::ui::RectTransform* _background = nullptr;
    Core::RtPunchTwiceAnimation* _itemAnimation = nullptr;
    std::optional<Rewards::PendingRewardData> _currentReward;

    Rewards::IPendingRewardService* _pendingRewardService = nullptr;
    const MergeField::MergeFieldConfig* _mergeFieldConfig = nullptr;
    MergeField::IMergeFieldService* _mergeFieldService = nullptr;
    Orders::IHintMessageService* _hintMessageService = nullptr;
    const Data::IStaticDataService* _staticDataService = nullptr;
    Collections::IStickerCollectionService* _stickerCollectionService = nullptr;

    platform::tween::Tween _scaleTweener;
};

} // namespace Orchardy::Scripts::MergeScreen
