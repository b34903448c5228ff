#pragma once
#include "ui/badges/BadgeView.h"

#include "platform/math/Rect.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class RectTransform;
class Text;
} // namespace platform::ui
namespace Orchardy::Scripts::Core {
class TimerView;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}
namespace Orchardy::Scripts::Orders {
class IngredientView;
class OrderData;
class OrderRewardBar;
class OrdersPanelView;
struct CollectOrderRewardHelperData;
struct OrderPanelConfig;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Rewards {
class RewardViewHolder;
}

namespace Orchardy::Scripts::Events::HatTrick {

class IHatTrickSpecialEvent;

// The live stage's card among the order panel's widgets: the stage's items,
// its rewards, the stage number, its countdown and the grand prize. A tap
// opens the hat trick; the claim button, shown while the field holds every
// item, delivers the stage and flies its rewards from the card.
//
// Template settings (node paths): "button", "claimButton", "timer",
// "ingredients" (list of IngredientView slots), "ingredientContainer",
// "rewardBar", "extraRewardSlots" (list of RewardViewHolder), "grandPrize",
// "progressText", "flightTarget".
class HatTrickWidget final : public UI::BadgeView {
public:
    explicit HatTrickWidget(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    void Construct(std::shared_ptr<IHatTrickSpecialEvent> hatTrickSpecialEvent, std::shared_ptr<Orders::OrdersPanelView> ordersPanelView,
                   const Orders::OrderPanelConfig* orderPanelConfig, std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig);

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::Button* claimButton() const { return _claimButton.get(); }
    platform::ui::Text* progressText() const { return _progressText.get(); }
    Orders::IngredientView* ingredient(size_t index) const;
    size_t ingredientSlots() const { return _ingredients.size(); }
    Orders::OrderRewardBar* rewardBar() const { return _rewardBar.get(); }
    Rewards::RewardViewHolder* extraRewardSlot(size_t index) const;
    Rewards::RewardViewHolder* grandPrize() const { return _grandPrize.get(); }
    Core::TimerView* timer() const { return _timer.get(); }

protected:
    void Awake() override;
    void Start() override;
    void SetupBadge() override;

private:
    void FindParts();
    void UpdateState();
    void UpdateStage();
    void UpdateStageOrder(const std::shared_ptr<Orders::OrderData>& order);
    void RenderExtraRewards(const Orders::OrderData* order);
    void PlayClaimFlights(const Orders::CollectOrderRewardHelperData& claimed);
    platform::Rect FlightTargetRect() const;

    std::string _buttonPath, _claimButtonPath, _timerPath, _ingredientContainerPath, _rewardBarPath, _grandPrizePath,
        _progressTextPath, _flightTargetPath;
    std::vector<std::string> _ingredientPaths, _extraRewardSlotPaths;
    platform::scene::Ref<platform::ui::Button> _button, _claimButton;
    platform::scene::Ref<Core::TimerView> _timer;
    std::vector<platform::scene::Ref<Orders::IngredientView>> _ingredients;
    platform::scene::Ref<platform::ui::RectTransform> _ingredientContainer, _flightTarget;
    platform::scene::Ref<Orders::OrderRewardBar> _rewardBar;
    std::vector<platform::scene::Ref<Rewards::RewardViewHolder>> _extraRewardSlots;
    platform::scene::Ref<Rewards::RewardViewHolder> _grandPrize;
    platform::scene::Ref<platform::ui::Text> _progressText;

    std::shared_ptr<IHatTrickSpecialEvent> _service;
    std::shared_ptr<Orders::OrdersPanelView> _ordersPanelView;
    const Orders::OrderPanelConfig* _orderPanelConfig = nullptr;
    std::shared_ptr<const MergeField::MergeFieldConfig> _mergeFieldConfig;
    rx::CompositeDisposable _stageOrderSubscriptions;
    bool _partsFound = false;
};

} // namespace Orchardy::Scripts::Events::HatTrick
