#pragma once
#include "core/extensions/ScaleAnimationSettings.h"
#include "ui/views/InnerView.h"

#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
}

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Orders {

class IOrdersService;
class OrderData;

// The claim button of an order card: it rings in once the order is brewed
// and claims it once, however often it is pressed.
//
// Template settings: "button" (path below this node; empty: this node),
// "appearDuration", "idlePunch" / "idleDuration", "hitPunch" / "hitDuration".
class CompleteOrderButtonView final : public Core::InnerView<std::shared_ptr<OrderData>> {
public:
    explicit CompleteOrderButtonView(platform::scene::ComponentSettings& settings);

    using InnerView::Construct;
    void Construct(di::Resolver& resolver) override;
    using InnerView::Setup;
    void Setup(const std::shared_ptr<OrderData>& order) override;
    void Setup(const std::shared_ptr<OrderData>& order, IOrdersService* orderService);

    // False when already claimed or the order is not Completed.
    bool TryClaim();
    bool isClaimed() const { return _isClaimed; }
    platform::ui::Button* button() const { return _completeButton; }

protected:
    void Awake() override;

private:
    void OnStatus(bool completed);
    task::Task<void> Show(task::Lifetime life);
    task::Task<void> PlayClickAnimation(task::Lifetime life);
    void HandleClaim();

    std::string _buttonPath;
    platform::ui::Button* _completeButton = nullptr;
    Core::ScaleAnimationSettings _appearAnimationSettings, _idleAnimationSettings, _hitAnimationSettings;
    IOrdersService* _orderService = nullptr;
    // Null for a button no container injected.
    std::shared_ptr<rx::MessageBroker> _broker;
    platform::tween::Tween _idleAnimation;
    bool _isClaimed = false;
};

} // namespace Orchardy::Scripts::Orders
