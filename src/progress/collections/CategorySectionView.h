#pragma once
#include "ui/views/InnerView.h"

#include "platform/core/Random.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
} // namespace platform::scene
namespace platform::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class ProgressBar;
class RtPunchTwiceAnimation;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::MergeField {
class ICategoryState;
class ItemProgressServiceFacade;
class MergeFieldConfig;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Rewards {
class IGrantRewardService;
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

class ItemSlotView;
class TabPageView;

struct CategorySectionViewData {
    std::string categoryId;
    std::shared_ptr<MergeField::ItemProgressServiceFacade> itemProgressService;
    std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
    TabPageView* tabPageView = nullptr;
    std::shared_ptr<Rewards::IGrantRewardService> grantRewardService;
};

// The world centre of a node's rect (its position without one).
platform::Vector3 CentreOfWorldRect(const platform::scene::Node& node);

// One item category in the book: its name, a slot per item level in rows of
// five, the bar of rewards taken and the category's energy reward, which
// can be claimed once every item reward is taken.
//
// Template settings: "categoryName", "itemSlotContainer",
// "categoryRewardProgressBar", "categoryRewardImage", "categoryRewardButton",
// "categoryRewardAuraVfx", "categoryRewardImageTweener" (an
// RtPunchTwiceAnimation), "checkmarkImage", "progressBarCanvasGroup",
// "progressBarBgImage" (node paths); "itemSlotViewPrefab",
// "itemSlotRewardedViewPrefab", "lastItemSlotViewPrefab",
// "lastItemSlotRewardedViewPrefab" (template keys); "progressBarBgSpriteDisabled"
// (sprite name); "spacing" ([x, y]).
class CategorySectionView : public Core::InnerView<CategorySectionViewData> {
public:
    static constexpr const char* kCategoryNameKeyPrefix = "category.";
    static constexpr int _COLUMNS_COUNT = 5;

    explicit CategorySectionView(platform::scene::ComponentSettings& settings);
    ~CategorySectionView() override;

    using Core::InnerView<CategorySectionViewData>::Construct;
    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) { _templates = std::move(templates); }

    void Setup(const CategorySectionViewData& data) override;

    // The looping jump that asks for a reward to be taken; it dies with the target.
    static platform::tween::Tween RewardJump(platform::scene::Node& target);

    int itemsCount() const { return _itemsCount; }
    const MergeField::ICategoryState* categoryState() const { return _categoryState; }
    const std::vector<platform::scene::Ref<ItemSlotView>>& slots() const { return _slots; }
    platform::ui::Text* categoryName() const { return _categoryName.get(); }
    Core::ProgressBar* progressBar() const { return _progressBar.get(); }
    platform::ui::Button* rewardButton() const { return _rewardButton.get(); }
    platform::scene::Node* checkmark() const { return _checkmark; }
    platform::scene::Node* aura() const { return _aura; }
    platform::scene::Node* itemSlotContainer() const { return _itemSlotContainer; }
    platform::Vector2 spacing() const { return _spacing; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void LayOutSlots();
    void SetupProgressBar(int takenCount);
    task::Task<void> UpdateProgressBar(int takenCount, bool animated);
    void ShowRewardArea(int takenCount);
    void ShowCompleteLook();
    static task::Task<void> ClaimCategory(platform::scene::Ref<CategorySectionView> section, CategorySectionViewData data);

    std::string _categoryNamePath, _itemSlotContainerPath, _progressBarPath, _rewardImagePath, _rewardButtonPath,
        _auraPath, _tweenerPath, _checkmarkPath, _barGroupPath, _barBgPath;
    std::string _itemSlotViewPrefab, _itemSlotRewardedViewPrefab, _lastItemSlotViewPrefab, _lastItemSlotRewardedViewPrefab;
    std::string _progressBarBgSpriteDisabled;
    platform::Vector2 _spacing;

    platform::scene::Ref<platform::ui::Text> _categoryName;
    platform::scene::Node* _itemSlotContainer = nullptr;
    platform::scene::Ref<Core::ProgressBar> _progressBar;
    platform::scene::Ref<platform::ui::Image> _rewardImage;
    platform::scene::Ref<platform::ui::Button> _rewardButton;
    platform::scene::Node* _aura = nullptr;
    platform::scene::Ref<Core::RtPunchTwiceAnimation> _rewardImageTweener;
    platform::scene::Node* _checkmark = nullptr;
    platform::scene::Ref<platform::ui::CanvasGroup> _barGroup;
    platform::scene::Ref<platform::ui::Image> _barBg;

    std::shared_ptr<const platform::scene::TemplateRegistry> _templates;
    // Null for a section constructed from its templates alone.
    std::shared_ptr<rx::MessageBroker> _broker;
    const MergeField::ICategoryState* _categoryState = nullptr;
    int _itemsCount = 0;
    std::vector<platform::scene::Ref<ItemSlotView>> _slots;
    platform::tween::Tween _rewardJump;
    bool _isClaiming = false;
    platform::Random _random;
    std::unique_ptr<UI::ICollectablesAnimationConfig> _collectablesConfig;
    std::unique_ptr<UI::CollectCurrencyAnimator<platform::ui::Image>> _currencyAnimator;
};

} // namespace Orchardy::Scripts::Progress
