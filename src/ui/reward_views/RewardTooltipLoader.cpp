/*
 * Loads a tooltip asynchronously for an owning component and allows one at a time. Load marks the
 * shared state as showing and starts a coroutine that waits for the instance, checks that owner
 * and state still exist, and only then asks for the data and sets the tooltip up. While the owner
 * lives, the mark is cleared when loading gives no tooltip, when the data lacks an area or target,
 * or when the tooltip is destroyed.
 */
#include "ui/reward_views/RewardTooltipLoader.h"

#include "core/reporting/DebugExtension.h"
#include "ui/reward_tooltips/RewardTooltipView.h"
#include "ui/tooltips/TooltipAssetRef.h"
#include "ui/tooltips/TooltipConfigRepository.h"

#include "data/content/ComponentReference.h"
#include "data/static_data/IStaticDataService.h"

#include "platform/core/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"

#include <exception>

namespace Orchardy::Scripts::Core {

// Owned by the loader and watched by the coroutine through a weak pointer, so a load that outlives
// the loader can tell.
struct RewardTooltipLoader::State {
    // True from the start of loading, not just while the tooltip is visible.
    bool showing = false;
    rx::Disposable onDestroyed;
};

namespace {

using TooltipReference = ComponentReference<RewardTooltipView>;

task::Task<void> InstantiateTooltip(std::weak_ptr<RewardTooltipLoader::State> weakState, TooltipReference reference,
                                    platform::scene::Ref<platform::scene::Component> owner,
                                    RewardTooltipLoader::DataSource data) {
    TooltipReference::Handle handle = reference.InstantiateAsync(nullptr);
    auto arrived = handle.Task();
    co_await arrived;
    RewardTooltipView* const* result = handle.Result();
    // The instance pointer is copied out before the handle is released, so nothing reads the
    // handle's result afterwards.
    RewardTooltipView* tooltip = result ? *result : nullptr;
    if (handle.IsValid()) handle.Release();

    auto state = weakState.lock();
    if (!owner.get() || !state) {
        // The button went while its tooltip loaded: nobody will show it.
        if (tooltip) ContentReference::ReleaseInstance(&tooltip->node());
        co_return;
    }
    if (!tooltip) {
        platform::Log::Warning("[RewardTooltip] '{}' gave no reward tooltip: {}", reference.AssetGUID(), handle.Error());
        state->showing = false;
        co_return;
    }
    // Asked for only now, after the owner was found alive, because the callback may reach into the
    // owner.
    const RewardTooltipData tooltipData = data();
    if (!tooltipData.parentTransform || !tooltipData.targetTransform) {
        platform::Log::Warning("[RewardTooltip] {}: no area or target for '{}'", owner->node().path(),
                               reference.AssetGUID());
        ContentReference::ReleaseInstance(&tooltip->node());
        state->showing = false;
        co_return;
    }
    // The callback holds the state weakly since the state holds this subscription; a strong
    // pointer could keep both alive.
    state->onDestroyed = tooltip->OnTooltipDestroyed().Subscribe([weakState](const rx::Unit&) {
        if (auto alive = weakState.lock()) alive->showing = false;
    });
    tooltip->Setup(tooltipData);
}

} // namespace

RewardTooltipLoader::RewardTooltipLoader() : _state(std::make_shared<State>()) {}

RewardTooltipLoader::~RewardTooltipLoader() = default;

std::optional<TooltipAssetRef> RewardTooltipLoader::FindTooltip(const Data::IStaticDataService* staticData,
                                                                const std::string& rewardId) {
    if (rewardId.empty() || !staticData) return std::nullopt;
    // A config that cannot be read is logged and treated as having no tooltip for the reward.
    try {
        const auto& tooltips = staticData->tooltipConfig().tooltips();
        const auto found = tooltips.find(rewardId);
        if (found == tooltips.end()) return std::nullopt;
        return found->second;
    } catch (const std::exception& e) {
        platform::Log::Error("[RewardTooltip] no tooltip config: {}", e.what());
        return std::nullopt;
    }
}

bool RewardTooltipLoader::isTooltipShowing() const { return _state->showing; }

void RewardTooltipLoader::Load(const TooltipAssetRef& tooltip, platform::scene::Component& owner, DataSource data) {
    if (_state->showing) return;
    // Set before the coroutine starts, so a second call during loading returns early and a failure
    // inside it can clear the mark without being overwritten.
    _state->showing = true;
    auto loading = InstantiateTooltip(_state, TooltipReference(tooltip.address),
                                      platform::scene::Ref<platform::scene::Component>(&owner), std::move(data));
    DebugExtension::ForgetWithReport(std::move(loading));
}

} // namespace Orchardy::Scripts::Core
