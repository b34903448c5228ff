/*
 * Builds one view per reward type from the templates and indexes it in _views, the map that
 * creation, removal and position lookup all share. Setup clears that map, refills it from the
 * collection in priority order, then subscribes so that later additions and removals touch a
 * single view. Both are followed by an immediate layout rebuild, because TryGetRewardPosition
 * reads its answer from the laid-out rects. Awake resolves the root that regular views hang under,
 * so it has to run before Setup for a configured root to be used.
 */
#include "orders/panel/OrderRewardBar.h"

#include "orders/OrderPanelConfig.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/rewards/OrderRewardCollection.h"
#include "orders/rewards/OrderRewards.h"
#include "ui/layout/RectTransformUtils.h"

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <vector>

namespace Orchardy::Scripts::Orders {

OrderRewardBar::OrderRewardBar(platform::scene::ComponentSettings& settings, const platform::scene::TemplateRegistry* templates,
                               const platform::render::ISpriteSource* sprites)
    : _templates(templates), _sprites(sprites), _rewardViewTemplate(settings.GetString("rewardViewTemplate", "")),
      _energyRewardViewTemplate(settings.GetString("energyRewardViewTemplate", "")),
      _regularRootPath(settings.GetString("regularRoot", "")) {}

void OrderRewardBar::Awake() {
    if (_regularRootPath.empty()) return;
    platform::scene::Node* root = node().Find(_regularRootPath);
    _regularRoot = root ? root->GetComponent<platform::ui::RectTransform>() : nullptr;
}

// Falls back to the bar's own rect when no path was set or the path led to no RectTransform.
// CreateRewardView dereferences the result, so the bar's node needs a RectTransform whenever
// _regularRoot is null.
platform::ui::RectTransform* OrderRewardBar::regularRoot() const {
    return _regularRoot ? _regularRoot : node().GetComponent<platform::ui::RectTransform>();
}

OrderRewardView* OrderRewardBar::ViewOf(std::type_index rewardType) const {
    const auto it = _views.find(rewardType);
    return it == _views.end() ? nullptr : it->second;
}

void OrderRewardBar::Setup(const OrderRewardBarViewData& data) {
    InnerView::Setup(data);
    // Runs before the null check, so a bar set up without a collection ends up empty instead of
    // keeping the previous order's views.
    DestroyViews();
    if (!data.rewardCollection) return;
    const auto& rewards = data.rewardCollection->rewardsRx();
    // The collection is keyed by type, so its entries are copied out to be sorted by priority,
    // lowest first. The sort is stable: priorities 2, 1, 1 give the two ones in their collection
    // order, then the 2.
    std::vector<std::pair<std::type_index, std::shared_ptr<IOrderReward>>> ordered(rewards.begin(), rewards.end());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.second->priority() < b.second->priority(); });
    for (const auto& [kind, reward] : ordered) CreateRewardView(kind, reward);
    RebuildLayout();
    collector().Add(rewards.ObserveAdd().Subscribe([this](const auto& added) {
        CreateRewardView(added.key, added.value);
        RebuildLayout();
    }));
    collector().Add(rewards.ObserveRemove().Subscribe([this](const auto& removed) {
        if (auto it = _views.find(removed.key); it != _views.end()) {
            // The view may already have gone along with its node, so that is checked before
            // destroying; the map entry is dropped either way.
            if (it->second && !it->second->destroyed()) platform::scene::Object::Destroy(&it->second->node());
            _views.erase(it);
        }
        RebuildLayout();
    }));
}

void OrderRewardBar::DestroyViews() {
    for (auto& [kind, view] : _views) {
        if (!view || view->destroyed() || view->destroyPending()) continue;
        // A node can stay pending after Destroy, as the check above shows, so it is switched off
        // first and doesn't show beside the views Setup creates next.
        view->node().SetActive(false);
        platform::scene::Object::Destroy(&view->node());
    }
    _views.clear();
}

void OrderRewardBar::CreateRewardView(std::type_index kind, const std::shared_ptr<IOrderReward>& reward) {
    if (!_templates || !reward) return;
    const bool energy = dynamic_cast<const EnergyOrderReward*>(reward.get()) != nullptr;
    // An energy reward gets its special place, first under the bar itself, only if its own
    // template is configured. Otherwise it is built like any other reward, under the regular root.
    const bool energyTemplate = energy && !_energyRewardViewTemplate.empty();
    platform::scene::Node* parent = energyTemplate ? &node() : &regularRoot()->node();
    platform::scene::Node* made =
        _templates->Instantiate(energyTemplate ? _energyRewardViewTemplate : _rewardViewTemplate, *parent);
    auto* view = made ? made->GetComponent<OrderRewardView>() : nullptr;
    if (!view) {
        platform::Log::Error("[OrderRewardBar] the reward view template made no OrderRewardView");
        return;
    }
    if (energyTemplate) made->SetAsFirstSibling();
    const std::string className = OrderRewardClassName(kind);
    if (!className.empty()) made->setName(className);
    const std::string icon = _data && _data->ordersPanelConfig ? _data->ordersPanelConfig->RewardIconFor(kind) : std::string();
    // Without a panel config, icon name or sprite source the icon is null, but the view is still
    // made and shows its amount.
    view->Setup({reward, _sprites && !icon.empty() ? _sprites->FindSprite(icon) : nullptr, {1, 1, 1}});
    _views[kind] = view;
}

void OrderRewardBar::RebuildLayout() {
    // The inner root goes first, so the bar is laid out around sizes that are already up to date.
    if (_regularRoot) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_regularRoot);
    if (auto* own = node().GetComponent<platform::ui::RectTransform>()) platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*own);
}

bool OrderRewardBar::TryGetRewardPosition(std::type_index rewardType, platform::Vector3& position) const {
    position = {0, 0, 0};
    OrderRewardView* view = ViewOf(rewardType);
    if (!view || view->destroyed() || view->destroyPending()) return false;
    auto* rect = view->node().GetComponent<platform::ui::RectTransform>();
    if (!rect) return false;
    const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
    // The rect's origin is a corner, so half the size is added: x = 100 with width 40 gives 120.
    position = {world.x + world.width / 2, world.y + world.height / 2, 0};
    return true;
}

} // namespace Orchardy::Scripts::Orders
