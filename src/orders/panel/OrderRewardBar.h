#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Vector.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
}
namespace platform::ui {
class RectTransform;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
}

namespace Orchardy::Scripts::Orders {

class IOrderReward;
class IOrderRewardCollection;
class OrderRewardView;
struct OrderPanelConfig;

struct OrderRewardBarViewData {
    const IOrderRewardCollection* rewardCollection = nullptr;
    const OrderPanelConfig* ordersPanelConfig = nullptr;
    const MergeField::MergeFieldConfig* mergeFieldConfig = nullptr;
};

// An order's rewards, one view per reward kind, kept in step with the
// order's reward collection while events add or remove theirs.
//
// Template settings: "rewardViewTemplate" (address of the regular reward
// view), "energyRewardViewTemplate" (optional), "regularRoot" (optional path
// below this node; empty: the bar itself).
class OrderRewardBar final : public Core::InnerView<OrderRewardBarViewData> {
public:
    OrderRewardBar(platform::scene::ComponentSettings& settings, const platform::scene::TemplateRegistry* templates,
                   const platform::render::ISpriteSource* sprites);

    using InnerView::Setup;
    void Setup(const OrderRewardBarViewData& data) override;

    // The world centre of that kind's view (z = 0); false and the origin without a live view.
    bool TryGetRewardPosition(std::type_index rewardType, platform::Vector3& position) const;
    platform::ui::RectTransform* regularRoot() const;
    size_t viewCount() const { return _views.size(); }
    OrderRewardView* ViewOf(std::type_index rewardType) const;

protected:
    void Awake() override;

private:
    void CreateRewardView(std::type_index kind, const std::shared_ptr<IOrderReward>& reward);
    void DestroyViews();
    void RebuildLayout();

    const platform::scene::TemplateRegistry* _templates;
    const platform::render::ISpriteSource* _sprites;
    std::string _rewardViewTemplate, _energyRewardViewTemplate, _regularRootPath;
    platform::ui::RectTransform* _regularRoot = nullptr;
    std::map<std::type_index, OrderRewardView*> _views;
};

} // namespace Orchardy::Scripts::Orders
