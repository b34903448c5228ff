/*
 * Turns a request into a tooltip node under the given parent. Spawn tries the presenter's prefab
 * first and the fallback second, and both go through Make, which keeps a node only if the caller's
 * isOfKind accepts it.
 */
#include "rewards/presentation/info/InfoTooltipSpawner.h"

#include "rewards/presentation/IRewardPresenter.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::Rewards {

namespace {

platform::scene::Node* Make(const InfoTooltipSpawner::Request& r, const std::string& address) {
    platform::scene::Node* made = r.templates->Instantiate(address, *r.parent);
    if (made && r.isOfKind(*made)) return made;
    // A node of the wrong kind already sits under the parent, so it is removed at once, before a
    // fallback is made beside it.
    if (made) platform::scene::Object::DestroyImmediate(made);
    return nullptr;
}

} // namespace

platform::scene::Node* InfoTooltipSpawner::Spawn(const Request& r) {
    if (!r.templates || !r.parent) {
        Core::DebugExtension::ReportErrorAsException("No templates or no parent to show the info of reward " + r.rewardId);
        return nullptr;
    }
    if (r.presenter && r.presenter->hasCustomInfoView()) {
        if (platform::scene::Node* custom = Make(r, r.presenter->GetCustomInfoViewPrefab())) return custom;
        // Reported but not final: the fallback is still tried. Two wrong templates therefore give
        // two reports and null.
        Core::DebugExtension::ReportErrorAsException("Custom info view prefab for reward " + r.rewardId +
                                                     " is not of type " + r.kindName);
    }
    platform::scene::Node* fallback = Make(r, r.fallbackTemplate);
    if (!fallback)
        Core::DebugExtension::ReportErrorAsException("Fallback info view prefab \"" + r.fallbackTemplate +
                                                     "\" for reward " + r.rewardId + " is not of type " + r.kindName);
    return fallback;
}

} // namespace Orchardy::Scripts::Rewards
