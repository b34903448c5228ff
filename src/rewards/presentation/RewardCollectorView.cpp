/*
 * Registers a landing place with the presentation service while the view is enabled, and passes
 * appear and disappear calls to a host above it. Injection and enabling may come in either order:
 * whichever is second does the registering, and a flag keeps it to one registration.
 */
#include "rewards/presentation/RewardCollectorView.h"

#include "rewards/presentation/IRewardCollectorHost.h"
#include "rewards/presentation/IRewardPresentationService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::Rewards {

RewardCollectorView::RewardCollectorView(platform::scene::ComponentSettings& settings)
    : _rewardType(settings.GetString("rewardType", "")), _anchorPath(settings.GetString("anchorRt", "")) {}

void RewardCollectorView::Construct(di::Resolver& resolver) {
    ViewBehaviour::Construct(resolver);
    Construct(resolver.Resolve<IRewardPresentationService>());
}

void RewardCollectorView::Construct(std::shared_ptr<IRewardPresentationService> presentationService) {
    _rewardsPresenterServiceView = std::move(presentationService);
    // Injected after the view woke (a holder made by hand): register now.
    if (isActiveAndEnabled() && !_registered) OnEnable();
}

// Falls back to the own node when the path is empty or finds nothing, so there is always a
// position to fly to.
platform::scene::Node& RewardCollectorView::anchor() const {
    auto& self = const_cast<RewardCollectorView*>(this)->node();
    auto* found = _anchorPath.empty() ? nullptr : self.Find(_anchorPath);
    return found ? *found : self;
}

platform::Vector2 RewardCollectorView::position() const {
    const auto p = anchor().position();
    return {p.x, p.y};
}

void RewardCollectorView::OnEnable() {
    // Without a service nothing is marked as registered, which lets Construct try again later.
    if (!_rewardsPresenterServiceView || _registered) return;
    _rewardsPresenterServiceView->RegisterAnchor(*this);
    _registered = true;
}

void RewardCollectorView::OnDisable() {
    if (!_rewardsPresenterServiceView || !_registered) return;
    // The service was given a reference to this view, so it is withdrawn as soon as the view is
    // disabled.
    _rewardsPresenterServiceView->UnregisterAnchor(*this);
    _registered = false;
}

task::Task<void> RewardCollectorView::Appear() {
    auto* parent = node().parent();
    // The search starts at the parent, so a host on the collector's own node is not found. With no
    // host the task is already complete and the caller goes on at once.
    auto* host = parent ? parent->GetComponentInParent<IRewardCollectorHost>(true) : nullptr;
    return host ? host->OnCollectorAppear(*this) : task::CompletedTask();
}

task::Task<void> RewardCollectorView::Disappear() {
    auto* parent = node().parent();
    auto* host = parent ? parent->GetComponentInParent<IRewardCollectorHost>(true) : nullptr;
    return host ? host->OnCollectorDisappear(*this) : task::CompletedTask();
}

} // namespace Orchardy::Scripts::Rewards
