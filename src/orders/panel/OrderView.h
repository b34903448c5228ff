#pragma once
#include "core/time/DateTime.h"
#include "orders/EOrderStatus.h"
#include "orders/panel/IOrderView.h"
#include "ui/views/InnerView.h"

#include "platform/rx/Subject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace platform::render {
class ISpriteSource;
struct Sprite;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::MergeScreen::Tools {
class IPotTableService;
class PotionCraftEvent;
class PotTableRenderingConfig;
}
namespace Orchardy::Scripts::Progress {
class AvatarAnimator;
}
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Orders {

class CompleteOrderButtonView;
class IngredientView;
class IOrdersService;
class OrderData;
class OrderRewardBar;
struct OrderPanelConfig;

// One order on the orders panel: the client's avatar on top, up to three
// ingredients while the order is open, the brewing timer and pot while it
// brews, the finished pot with its check mark and aura once it is done, the
// claim button and the rewards. The card follows the order's status itself.
//
// Template settings, paths below this node: "contentWrapper", "avatarContainer",
// "completeOrderButton", "ingredients" (list of three), "rewardBar",
// "extraRewardSlots" (list), "ingredientContainer", "preparingContainer",
// "completedContainer", "craftingTimeSection", "completedText", "potContainer",
// "potSection", "potPreparingSpot", "potCompletedSpot", "potGraphic" (the
// pot's picture, drawn in its skin), "completedCheck", "preparingTimerView",
// "craftTime", "craftTimeBck", "orderDecorFrame", "completedAura" (optional);
// numbers "potSlideDuration" (0.3) and "checkPopDuration" (0.2).
class OrderView final : public Core::InnerView<std::shared_ptr<OrderData>>, public IOrderView {
public:
    static constexpr float _EXTRA_REVEAL_DURATION = 0.3f;
    static constexpr float _AURA_FADE_DURATION = 0.3f;
    static constexpr float kAvatarSlideSeconds = 0.4f;
    static constexpr const char* kDefaultPotSkin = "frog";

    OrderView(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);
    ~OrderView() override;

    // The pot table and its art may be missing: the card then shows no pot.
    void Construct(IOrdersService* orderService, const OrderPanelConfig* orderPanelConfig,
                   MergeScreen::Tools::IPotTableService* potTableService, const MergeField::MergeFieldConfig* mergeFieldConfig,
                   const MergeScreen::Tools::PotTableRenderingConfig* potTableRenderingConfig);

    using InnerView::Setup;
    void Setup(const std::shared_ptr<OrderData>& order) override;

    // IOrderView
    platform::ui::RectTransform* rectTransform() override;
    platform::ui::RectTransform* completeButton() override;
    platform::ui::RectTransform* avatarContainer() override { return _avatarContainer; }
    platform::ui::RectTransform* contentWrapper() override { return _contentWrapper; }
    platform::ui::RectTransform* orderDecorContainer() override;
    const std::shared_ptr<OrderData>& order() const override;
    bool TryClaim() override;
    platform::Vector3 currencySpawnPosition() override;

    EOrderStatus status() const;
    Core::DateTime statusUpdateTime() const;
    std::string clientId() const;
    std::string orderName() const;

    // The reward bar's place of that reward kind.
    bool TryGetRewardPosition(std::type_index rewardType, platform::Vector3& position) const;
    void HideExtraRewardSlot(int index);
    void RevealExtraRewardSlot(int index);
    bool TryGetExtraRewardSlotAnchor(int index, platform::ui::RectTransform*& anchor) const;
    void RenderExtraRewards();
    void UpdateCompletedAura(bool isCompleted);
    void FadeOutCompletedAura();
    // Every part of the card but the avatar shrinks to nothing.
    platform::tween::Sequence PlayClaimHide(float duration);
    // The avatar slides down out of the card.
    platform::tween::Tween PlayRemovalAnimation();

    void BindClientView(Progress::AvatarAnimator* avatar);
    Progress::AvatarAnimator* clientView() const { return _clientView; }
    // Whether the card shows in the panel's viewport; its avatar's idles run only then.
    void SetOnScreen(bool onScreen);
    bool onScreen() const { return _onScreen; }
    rx::Observable<Progress::AvatarAnimator*> onClientViewBoundRx() const { return _onClientViewBoundRx.AsObservable(); }

    std::string ToString() const;

    // What tests and screenshots look at.
    CompleteOrderButtonView* completeOrderButtonView() const { return _completeOrderButton; }
    IngredientView* ingredient(int index) const;
    OrderRewardBar* rewardBar() const { return _rewardBar; }
    platform::ui::Text* craftTimeText() const { return _craftTime; }
    platform::scene::Node* potContainer() const { return _potContainer; }
    platform::scene::Node* completedCheck() const { return _completedCheck; }
    platform::ui::Image* potGraphic() const { return _potGraphic; }
    Core::TimerView* preparingTimerView() const { return _preparingTimerView; }

protected:
    void Awake() override;

private:
    void OnStatus(EOrderStatus status);
    void SetupInProgress(const MergeScreen::Tools::PotionCraftEvent& brewing);
    const MergeScreen::Tools::PotionCraftEvent* FindBrewing() const;
    void ApplyPotSkin(const std::string& skinId);
    void UpdatePotSection(EOrderStatus status);
    void PlacePotSection(float t);
    void SetupAvatarForOrder();
    const platform::render::Sprite* FindSprite(const std::string& name) const;

    const platform::render::ISpriteSource* _sprites;
    std::string _contentWrapperPath, _avatarContainerPath, _completeOrderButtonPath, _rewardBarPath;
    std::vector<std::string> _ingredientPaths, _extraRewardSlotPaths;
    std::string _ingredientContainerPath, _preparingContainerPath, _completedContainerPath, _craftingTimeSectionPath,
        _completedTextPath, _potContainerPath, _potSectionPath, _potPreparingSpotPath, _potCompletedSpotPath, _potGraphicPath,
        _completedCheckPath, _preparingTimerViewPath, _craftTimePath, _craftTimeBckPath, _orderDecorFramePath, _completedAuraPath;
    float _potSlideDuration = 0.3f;
    float _checkPopDuration = 0.2f;

    platform::ui::RectTransform* _contentWrapper = nullptr;
    platform::ui::RectTransform* _avatarContainer = nullptr;
    CompleteOrderButtonView* _completeOrderButton = nullptr;
    std::array<IngredientView*, 3> _ingredients{};
    OrderRewardBar* _rewardBar = nullptr;
    std::vector<Rewards::RewardViewHolder*> _extraRewardSlots;
    platform::scene::Node* _ingredientContainer = nullptr;
    platform::scene::Node* _preparingContainer = nullptr;
    platform::scene::Node* _completedContainer = nullptr;
    platform::scene::Node* _craftingTimeSection = nullptr;
    platform::scene::Node* _completedText = nullptr;
    platform::scene::Node* _potContainer = nullptr;
    platform::ui::RectTransform* _potSection = nullptr;
    platform::ui::RectTransform* _potPreparingSpot = nullptr;
    platform::ui::RectTransform* _potCompletedSpot = nullptr;
    platform::ui::Image* _potGraphic = nullptr;
    platform::scene::Node* _completedCheck = nullptr;
    Core::TimerView* _preparingTimerView = nullptr;
    platform::ui::Text* _craftTime = nullptr;
    platform::ui::Image* _craftTimeBck = nullptr;
    platform::ui::Image* _orderDecorFrame = nullptr;
    platform::ui::CanvasGroup* _completedAuraFx = nullptr;

    IOrdersService* _orderService = nullptr;
    const OrderPanelConfig* _orderPanelConfig = nullptr;
    MergeScreen::Tools::IPotTableService* _potTableService = nullptr;
    const MergeField::MergeFieldConfig* _mergeFieldConfig = nullptr;
    const MergeScreen::Tools::PotTableRenderingConfig* _potTableRenderingConfig = nullptr;

    Progress::AvatarAnimator* _clientView = nullptr;
    bool _onScreen = true;
    EOrderStatus _lastPotStatus = EOrderStatus::Open;
    platform::tween::Sequence _potCompletedSequence;
    std::set<int> _hiddenExtraRewardSlots;
    rx::Subject<Progress::AvatarAnimator*> _onClientViewBoundRx;
    rx::CompositeDisposable _avatarSubscriptions;
};

} // namespace Orchardy::Scripts::Orders
