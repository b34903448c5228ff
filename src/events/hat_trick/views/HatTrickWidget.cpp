/*
 * Draws the live stage from the hat trick service's observable values and sends taps and claims
 * back to that service. Construct stores the services, SetupBadge finds the parts and subscribes,
 * and from then on changes in the service drive the Update methods. The order has a second,
 * shorter-lived set of subscriptions that is replaced whenever another order is drawn. Claimed
 * rewards go to the orders panel for their flights, or are applied at once when there is no panel.
 */
#include "events/hat_trick/views/HatTrickWidget.h"

#include "events/hat_trick/IHatTrickSpecialEvent.h"
#include "events/hat_trick/views/HatTrickTemplatePaths.h"

#include "core/time/ITimer.h"
#include "core/time/TimeConverter.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/OrderData.h"
#include "orders/panel/IngredientView.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/TimerView.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

namespace Orchardy::Scripts::Events::HatTrick {

using platform::scene::FindComponentAt;

// Only paths are read here; the nodes behind them are looked up in FindParts. A missing setting
// becomes an empty path or an empty list.
HatTrickWidget::HatTrickWidget(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _claimButtonPath(settings.GetString("claimButton", "")),
      _timerPath(settings.GetString("timer", "")), _ingredientContainerPath(settings.GetString("ingredientContainer", "")),
      _rewardBarPath(settings.GetString("rewardBar", "")), _grandPrizePath(settings.GetString("grandPrize", "")),
      _progressTextPath(settings.GetString("progressText", "")), _flightTargetPath(settings.GetString("flightTarget", "")),
      _ingredientPaths(TemplatePaths(settings, "ingredients")), _extraRewardSlotPaths(TemplatePaths(settings, "extraRewardSlots")) {}

void HatTrickWidget::Awake() {
    BadgeView::Awake();
    FindParts();
}

void HatTrickWidget::Start() {
    BadgeView::Start();
    // The holder sets the card up before its slots and reward bar wake; they draw the order once awake.
    if (canPresent() && _service) UpdateStageOrder(_service->stageOrderRx().Value());
}

void HatTrickWidget::FindParts() {
    // Both Awake and SetupBadge call this, as either may come first. The flag makes the second
    // call do nothing, which also keeps the slot lists from being filled twice.
    if (_partsFound) return;
    _partsFound = true;
    platform::scene::Node& root = node();
    _button = FindComponentAt<platform::ui::Button>(root, _buttonPath);
    _claimButton = FindComponentAt<platform::ui::Button>(root, _claimButtonPath);
    _timer = FindComponentAt<Core::TimerView>(root, _timerPath);
    // Paths that lead to no slot are skipped and the list closes up: with three paths and the
    // second one missing, ingredient(1) is the slot of the third path.
    for (const auto& path : _ingredientPaths)
        if (auto* slot = FindComponentAt<Orders::IngredientView>(root, path)) _ingredients.emplace_back(slot);
    _ingredientContainer = FindComponentAt<platform::ui::RectTransform>(root, _ingredientContainerPath);
    _rewardBar = FindComponentAt<Orders::OrderRewardBar>(root, _rewardBarPath);
    for (const auto& path : _extraRewardSlotPaths)
        if (auto* slot = FindComponentAt<Rewards::RewardViewHolder>(root, path)) _extraRewardSlots.emplace_back(slot);
    _grandPrize = FindComponentAt<Rewards::RewardViewHolder>(root, _grandPrizePath);
    _progressText = FindComponentAt<platform::ui::Text>(root, _progressTextPath);
    _flightTarget = FindComponentAt<platform::ui::RectTransform>(root, _flightTargetPath);
}

void HatTrickWidget::Construct(di::Resolver& resolver) {
    BadgeView::Construct(resolver);
    // Optional here: scene services (bound only by the scene that holds them); the field's content (no content system).
    auto panel = resolver.TryResolve<Orders::OrdersPanelView>();
    // The hat trick service is asked for with Resolve, the others with TryResolve. Without a panel
    // there is no panel config either, so that pointer is null.
    Construct(resolver.Resolve<IHatTrickSpecialEvent>(), panel, panel ? panel->orderPanelConfig() : nullptr,
              resolver.TryResolve<MergeField::MergeFieldConfig>());
}

void HatTrickWidget::Construct(std::shared_ptr<IHatTrickSpecialEvent> hatTrickSpecialEvent,
                               std::shared_ptr<Orders::OrdersPanelView> ordersPanelView,
                               const Orders::OrderPanelConfig* orderPanelConfig,
                               std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig) {
    _service = std::move(hatTrickSpecialEvent);
    _ordersPanelView = std::move(ordersPanelView);
    // A plain pointer that the widget does not own. The resolver overload takes it from the panel,
    // which is held beside it as a shared pointer.
    _orderPanelConfig = orderPanelConfig;
    _mergeFieldConfig = std::move(mergeFieldConfig);
}

Orders::IngredientView* HatTrickWidget::ingredient(size_t index) const {
    // An index past the end gives null, so callers can probe slots without checking the count
    // first.
    return index < _ingredients.size() ? _ingredients[index].get() : nullptr;
}

Rewards::RewardViewHolder* HatTrickWidget::extraRewardSlot(size_t index) const {
    return index < _extraRewardSlots.size() ? _extraRewardSlots[index].get() : nullptr;
}

void HatTrickWidget::SetupBadge() {
    // The subscriptions below use the service without testing it, so Construct must have supplied
    // one by now.
    if (!_service) throw std::logic_error("HatTrickWidget: no hat trick");
    // The buttons are needed right below, and Awake may not have run yet.
    FindParts();
    if (_button)
        _button->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    _service->ShowWindowEnqueue("badge_click");
                },
                "click"))
            .AddTo(collector());
    if (_claimButton)
        _claimButton->OnClickAsObservable()
            .Subscribe(Guard<rx::Unit>(
                [this](const rx::Unit&) {
                    PlaySound("ClickClip");
                    // The rectangle is measured at the moment of the tap, so it matches where the
                    // card is then.
                    _service->ClaimStage(FlightTargetRect());
                },
                "claim"))
            .AddTo(collector());
    // These properties hand over their current value on subscribing, which the Skip(1) further
    // down relies on, so the subscriptions also make the first draw.
    _service->isEventActiveRx().AsObservable().Subscribe(Guard<bool>([this](bool) { UpdateState(); }, "state")).AddTo(collector());
    _service->stageIndexRx().AsObservable().Subscribe(Guard<int>([this](int) { UpdateStage(); }, "stage")).AddTo(collector());
    _service->stageOrderRx()
        .AsObservable()
        .Subscribe(Guard<std::shared_ptr<Orders::OrderData>>([this](const auto& order) { UpdateStageOrder(order); }, "stage order"))
        .AddTo(collector());
    _service->stageClaimedRx()
        .Subscribe(Guard<Orders::CollectOrderRewardHelperData>([this](const auto& claimed) { PlayClaimFlights(claimed); },
                                                               "claim flights"))
        .AddTo(collector());
    _service->isStageReadyRx()
        .AsObservable()
        .Subscribe(Guard<bool>(
            [this](bool ready) {
                // The claim button follows readiness both ways and disappears again when the stage
                // stops being ready.
                if (_claimButton) _claimButton->node().SetActive(ready);
            },
            "ready"))
        .AddTo(collector());
    // Only a stage that turns ready brings the card into view, not one already ready when the card appears.
    _service->isStageReadyRx()
        .AsObservable()
        .DistinctUntilChanged()
        .Skip(1)
        .Where([](const bool& ready) { return ready; })
        .Subscribe(Guard<bool>(
            [this](bool) {
                // For the values false, true, true, false, true the card snaps twice: the repeated
                // true is dropped, then the first value, and the remaining false is filtered out.
                if (!_ordersPanelView) return;
                if (auto* rect = node().GetComponent<platform::ui::RectTransform>()) _ordersPanelView->SnapTo(*rect);
            },
            "ready snap"))
        .AddTo(collector());
}

void HatTrickWidget::UpdateState() {
    const bool active = _service->isEventActiveRx().Value();
    node().SetActive(active);
    // A hidden card is not refreshed; the next activation comes through here again and sets up the
    // timer, prize and stage text.
    if (!active) return;
    if (_timer) {
        _timer->Setup(_service->stageTimer());
        _timer->SetConvertor([](Core::TimeSpan left) { return Core::TimeConverter::ToCountdown(left); });
    }
    if (const auto* config = _service->config(); config && _grandPrize) {
        const auto rewards = HatTrickBalanceRewards::ToRewards(config->grandPrize);
        // There is one holder for the grand prize, so just the first reward of the list is shown.
        if (!rewards.empty()) _grandPrize->Setup(rewards.front());
    }
    // UpdateStage gives up while the config or the current stage is missing, so the text is tried
    // again once the event turns active.
    UpdateStage();
}

void HatTrickWidget::UpdateStage() {
    const auto* config = _service->config();
    if (!config || !_service->currentStage() || !_progressText) return;
    const int stages = config->stages ? static_cast<int>(config->stages->size()) : 0;
    // The index counts from zero and may run past the last stage. With 5 stages, index 2 shows
    // 3/5, and index 5 gives min(6, 5) and shows 5/5.
    const int shown = std::min(_service->stageIndexRx().Value() + 1, stages);
    _progressText->setText(fmt::format("{}/{}", shown, stages));
}

// Redraws everything that depends on the order. A null order is valid and empties the card: slots,
// reward bar and extra rewards are all switched off.
void HatTrickWidget::UpdateStageOrder(const std::shared_ptr<Orders::OrderData>& order) {
    for (size_t i = 0; i < _ingredients.size(); ++i) {
        Orders::IngredientView* slot = _ingredients[i].get();
        if (!slot) continue;
        // With 2 requirements and 3 slots, slots 0 and 1 are filled and slot 2 is hidden.
        // Requirements beyond the last slot are not drawn.
        const bool used = order && order->requirements.size() > i;
        slot->node().SetActive(used);
        if (used) slot->Setup(Orders::IngredientSlot{order->requirements[i], _orderPanelConfig});
    }
    // Done after the slots have been switched, so the row is laid out for the new number of
    // visible items without waiting for a later layout pass.
    if (!_ingredients.empty() && _ingredientContainer) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_ingredientContainer);
    if (_rewardBar) _rewardBar->node().SetActive(order != nullptr);
    // Drops the subscription to the order drawn before. Otherwise a change in that order could
    // draw its extras over the new one, and drawing the same order again from Start would
    // subscribe twice.
    _stageOrderSubscriptions.Clear();
    RenderExtraRewards(order.get());
    if (!order) return;
    if (_rewardBar) _rewardBar->Setup(Orders::OrderRewardBarViewData{&order->reward(), _orderPanelConfig, _mergeFieldConfig.get()});
    // The callback is held by the order's own observable, so a shared pointer captured in it could
    // keep the order alive through itself. The weak one lets it go.
    std::weak_ptr<Orders::OrderData> shown = order;
    order->extraRewardsChanged()
        .Subscribe(Guard<rx::Unit>(
            [this, shown](const rx::Unit&) {
                if (auto still = shown.lock()) RenderExtraRewards(still.get());
            },
            "extra rewards"))
        .AddTo(_stageOrderSubscriptions);
}

void HatTrickWidget::RenderExtraRewards(const Orders::OrderData* order) {
    // Walks all slots rather than just the filled ones, so a list that has become shorter also
    // hides the slots it no longer needs.
    for (size_t i = 0; i < _extraRewardSlots.size(); ++i) {
        Rewards::RewardViewHolder* slot = _extraRewardSlots[i].get();
        if (!slot) continue;
        const bool shown = order && order->extraRewards().size() > i;
        slot->node().SetActive(shown);
        if (shown) slot->Setup(order->extraRewards()[i]);
    }
}

void HatTrickWidget::PlayClaimFlights(const Orders::CollectOrderRewardHelperData& claimed) {
    // With no panel nothing can fly, so each reward's animation progress is applied in one step
    // with its full amount. Null entries are skipped.
    if (!_ordersPanelView) {
        for (const auto& reward : claimed.rewards)
            if (reward) reward->ApplyAnimationProgress(reward->amount());
        return;
    }
    // The callback captures these references instead of this, as the flights are not awaited and
    // may ask for a position after the card is gone. Each reference is tested before it is used.
    platform::scene::Ref<Orders::OrderRewardBar> bar = _rewardBar;
    platform::scene::Ref<platform::ui::RectTransform> fallback = _flightTarget;
    platform::scene::Ref<platform::scene::Node> card(&node());
    // The start point for a reward kind is its place in the reward bar, failing that the flight
    // target, and failing that the card itself.
    Orders::OrdersPanelView::FromPosition from = [bar, fallback, card](std::type_index kind) {
        platform::Vector3 position{};
        if (bar && bar->TryGetRewardPosition(kind, position)) return position;
        if (fallback) return fallback->node().position();
        return card ? card->position() : position;
    };
    Core::DebugExtension::ForgetWithReport(_ordersPanelView->PlayRewardFlights(claimed.orderData, claimed.rewards, from));
}

platform::Rect HatTrickWidget::FlightTargetRect() const {
    // A template without a flight target uses the card's own rectangle, and a card without one
    // gives an empty rectangle.
    platform::ui::RectTransform* target = _flightTarget ? _flightTarget.get() : node().GetComponent<platform::ui::RectTransform>();
    if (!target) return {};
    platform::Vector3 corners[4];
    target->GetWorldCorners(corners);
    // Corners 0 and 2 lie opposite each other and serve as minimum and maximum; depth is dropped.
    // Corners (10, 20) and (110, 70) give a rectangle 100 wide and 50 high.
    return platform::Rect::MinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
}

} // namespace Orchardy::Scripts::Events::HatTrick
