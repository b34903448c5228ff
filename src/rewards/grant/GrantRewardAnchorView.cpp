/*
 * Turns a scene node into a registered landing place for reward flights. The constructor reads the
 * settings, Construct receives the service, and the enable and disable hooks add and remove the
 * view there. Injection and enabling may come in either order, so the hooks and Construct share a
 * flag that keeps the view registered at most once.
 */
#include "rewards/grant/GrantRewardAnchorView.h"

#include "rewards/service/IGrantRewardService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <charconv>

namespace Orchardy::Scripts::Rewards {

namespace {

// Templates name the kind ("GemCurrency") or give its saved number ("4").
ERewardType ReadRewardType(const std::string& text) {
    // Names are matched exactly, and numbers without a kind are skipped.
    for (int value = 0; value <= 14; ++value) {
        const auto type = RewardTypeFromNumber(value);
        if (type && RewardTypeName(*type) == text) return *type;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "4" passes, while "4x" or an empty text falls through to
    // the warning.
    if (error == std::errc() && end == text.data() + text.size())
        if (const auto type = RewardTypeFromNumber(number)) return *type;
    platform::Log::Warning("[GrantRewardAnchorView] unknown reward type '{}'; the anchor takes General", text);
    return ERewardType::General;
}

} // namespace

GrantRewardAnchorView::GrantRewardAnchorView(platform::scene::ComponentSettings& settings)
    : _rewardType(ReadRewardType(settings.GetString("rewardType", "General"))),
      _anchorPath(settings.GetString("anchorRt", "")) {}

void GrantRewardAnchorView::Construct(di::Resolver& resolver) {
    ViewBehaviour::Construct(resolver);
    Construct(resolver.Resolve<IGrantRewardService>());
}

void GrantRewardAnchorView::Construct(std::shared_ptr<IGrantRewardService> grantRewardService) {
    _grantRewardService = std::move(grantRewardService);
    // Injected after the view woke: register now.
    if (isActiveAndEnabled() && !_registered) OnEnable();
}

platform::scene::Node& GrantRewardAnchorView::anchor() const {
    auto& self = const_cast<GrantRewardAnchorView*>(this)->node();
    // A path that finds nothing falls back to the own node, so there is always a position to
    // answer.
    auto* found = _anchorPath.empty() ? nullptr : self.Find(_anchorPath);
    return found ? *found : self;
}

platform::Vector3 GrantRewardAnchorView::position() const { return anchor().position(); }

void GrantRewardAnchorView::OnEnable() {
    if (!_grantRewardService || _registered) return;
    _grantRewardService->RegisterAnchor(*this);
    _registered = true;
}

void GrantRewardAnchorView::OnDisable() {
    if (!_grantRewardService || !_registered) return;
    // The service holds this view by address, so it has to forget the view before the view goes
    // away.
    _grantRewardService->UnregisterAnchor(*this);
    _registered = false;
}

} // namespace Orchardy::Scripts::Rewards
