/*
 * Drives a claim button from an order's status: Completed makes it pop in and pulse, any other
 * status hides it. A tap and an outside caller both go through TryClaim, which lets one claim pass
 * and then publishes a message, starts the closing animation and calls the orders service. The
 * claimed flag links the two coroutines, since Show reads it after its wait to avoid pulsing a
 * button that is already leaving. Both coroutines run on the view's lifetime token.
 */
#include "orders/panel/CompleteOrderButtonView.h"

#include "core/extensions/TweenExtensions.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"

#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Forget.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Orders {

CompleteOrderButtonView::CompleteOrderButtonView(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")) {
    _appearAnimationSettings.duration = settings.GetFloat("appearDuration", 0.3f);
    _appearAnimationSettings.easeType = platform::tween::Ease::OutBack;
    // One setting feeds all three axes so the punch stays uniform: 0.08 gives an added scale of
    // (0.08, 0.08, 0.08).
    const float idle = settings.GetFloat("idlePunch", 0.08f);
    _idleAnimationSettings.addScale = {idle, idle, idle};
    _idleAnimationSettings.duration = settings.GetFloat("idleDuration", 1.2f);
    _idleAnimationSettings.vibrato = 2;
    const float hit = settings.GetFloat("hitPunch", 0.2f);
    _hitAnimationSettings.addScale = {hit, hit, hit};
    _hitAnimationSettings.duration = settings.GetFloat("hitDuration", 0.2f);
}

void CompleteOrderButtonView::Awake() {
    platform::scene::Node* found = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _completeButton = found ? found->GetComponent<platform::ui::Button>() : nullptr;
}

// Passes the stored service back in, so setting up again keeps it. It is null until the other
// overload has supplied one, and a claim then skips CompleteOrder.
void CompleteOrderButtonView::Setup(const std::shared_ptr<OrderData>& order) { Setup(order, _orderService); }

void CompleteOrderButtonView::Setup(const std::shared_ptr<OrderData>& order, IOrdersService* orderService) {
    InnerView::Setup(order);
    _orderService = orderService;
    // With a null order nothing is subscribed, and TryClaim keeps returning false because it
    // checks the stored order too.
    if (!order) return;
    if (_completeButton) {
        _completeButton->node().SetActive(order->status() == EOrderStatus::Completed);
        collector().Add(_completeButton->OnClickAsObservable().Subscribe([this](const rx::Unit&) { TryClaim(); }));
    }
    collector().Add(order->statusRx().Subscribe([this](const EOrderStatus& status) { OnStatus(status == EOrderStatus::Completed); }));
}

void CompleteOrderButtonView::OnStatus(bool completed) {
    if (completed) {
        task::Forget(Show(lifetimeToken()));
        return;
    }
    if (_completeButton) _completeButton->node().SetActive(false);
}

task::Task<void> CompleteOrderButtonView::Show(task::Lifetime life) {
    if (!_completeButton) co_return;
    PlaySound("ClaimBellClip");
    platform::scene::Node* button = &_completeButton->node();
    button->SetActive(true);
    button->setLocalScale(platform::Vector3::Zero());
    try {
        co_await Core::TweenExtensions::AsTask(
            platform::tween::DOScale(button, platform::Vector3::One(), _appearAnimationSettings.duration)
                .SetEase(_appearAnimationSettings.easeType)
                .SetLink(button),
            life.token());
    } catch (const task::OperationCanceledException&) {
    }
    // Reached after a finished pop and after a cancelled one alike, so the node may be gone by
    // now. A claim may also have come in during the wait, and an endless pulse would then fight
    // the closing animation over the same scale.
    if (button->destroyed() || _isClaimed) co_return;
    if (_idleAnimation.IsActive()) _idleAnimation.Complete();
    _idleAnimation = Core::TweenExtensions::DoPunchScale(button, _idleAnimationSettings);
    _idleAnimation.SetLoops(-1).SetLink(button);
}

void CompleteOrderButtonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
}

bool CompleteOrderButtonView::TryClaim() {
    // The two data checks differ: the first covers a view that was never set up, the second a
    // setup with a null order.
    if (_isClaimed || !_data || !*_data || (*_data)->status() != EOrderStatus::Completed) return false;
    // Set before HandleClaim so that a second call arriving while the message or the service call
    // is being handled returns false. Setup does not clear it, so one view claims once in its
    // life.
    _isClaimed = true;
    HandleClaim();
    return true;
}

void CompleteOrderButtonView::HandleClaim() {
    PlaySound("ClickClip");
    if (_broker) _broker->Publish(CompleteOrderButtonClickedMessage{});
    task::Forget(PlayClickAnimation(lifetimeToken()));
    if (_orderService) _orderService->CompleteOrder((*_data)->id());
}

task::Task<void> CompleteOrderButtonView::PlayClickAnimation(task::Lifetime life) {
    if (!_completeButton) co_return;
    platform::scene::Node* button = &_completeButton->node();
    if (_idleAnimation.IsActive()) _idleAnimation.Complete();
    try {
        co_await Core::TweenExtensions::AsTask(Core::TweenExtensions::DoPunchScale(button, _hitAnimationSettings).SetLink(button),
                                               life.token());
        // The node can be destroyed while the punch plays, and the shrink needs it alive.
        // Cancellation skips the shrink and goes on to the final hide.
        if (button->destroyed()) co_return;
        co_await Core::TweenExtensions::AsTask(platform::tween::DOScale(button, platform::Vector3::Zero(), 0.2f).SetLink(button),
                                               life.token());
    } catch (const task::OperationCanceledException&) {
    }
    if (!button->destroyed()) button->SetActive(false);
}

} // namespace Orchardy::Scripts::Orders
