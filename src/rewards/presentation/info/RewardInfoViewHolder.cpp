/*
 * Connects an info button to the controller that explains its reward. Setup stores the data and
 * binds the click; a click plays a sound and calls ShowInfo, which gathers the canvas, the target
 * and the enclosing tooltip, and passes them to the controller. SetInfoParent is separate from
 * Setup, and its value is read at the time of the tap.
 */
#include "rewards/presentation/info/RewardInfoViewHolder.h"

#include "rewards/presentation/info/IRewardInfoController.h"
#include "rewards/presentation/info/IRewardInfoView.h"
#include "core/audio/AudioPaths.h"
#include "core/extensions/utils/ReactiveUtils.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Rewards {

RewardInfoViewHolder::RewardInfoViewHolder(platform::scene::ComponentSettings& settings)
    : _infoButtonPath(settings.GetString("infoButton", "")),
      _infoViewTargetPath(settings.GetString("infoViewTarget", "")) {}

platform::ui::Button* RewardInfoViewHolder::InfoButton() const {
    platform::scene::Node* n = _infoButtonPath.empty() ? &node() : node().Find(_infoButtonPath);
    return n ? n->GetComponent<platform::ui::Button>() : nullptr;
}

platform::ui::RectTransform* RewardInfoViewHolder::InfoViewTarget() const {
    // An empty path, an unknown node or a node without a rect all end at the holder's own rect,
    // which may itself be null.
    platform::scene::Node* n = _infoViewTargetPath.empty() ? nullptr : node().Find(_infoViewTargetPath);
    auto* target = n ? n->GetComponent<platform::ui::RectTransform>() : nullptr;
    return target ? target : node().GetComponent<platform::ui::RectTransform>();
}

void RewardInfoViewHolder::Setup(const RewardInfoViewHolderData& data) {
    platform::ui::Button* button = InfoButton();
    if (!button) {
        Core::DebugExtension::ReportErrorAsException("[RewardInfoViewHolder] '" + node().name() +
                                                     "': _infoButton is not assigned, reward info hidden");
        // Leaves before the base Setup, so a holder without a button takes no data and binds no
        // click.
        node().SetActive(false);
        return;
    }
    InnerView::Setup(data);
    collector().Add(Core::Utils::ReactiveUtils::BindClick(*button, [this] {
        PlaySound(Core::Audio::AudioPaths::UIGroup::ClickClip);
        ShowInfo();
    }));
}

void RewardInfoViewHolder::SetInfoParent(IRewardInfoView* infoParent) {
    _infoParent = infoParent;
    // The interface pointer cannot tell whether its view still exists, so the same view is also
    // kept as a scene object. A null parent, or one that is no scene object, gives an empty ref,
    // and infoParent() then returns null.
    _infoParentObject = dynamic_cast<platform::scene::Object*>(infoParent);
}

IRewardInfoView* RewardInfoViewHolder::infoParent() const {
    return _infoParentObject.get() ? _infoParent : nullptr;
}

void RewardInfoViewHolder::ShowInfo() {
    // ShowInfo is public and may be called before Setup. With data but no controller, a tap still
    // plays its sound and shows nothing.
    if (!_data || !_data->infoController) return;
    platform::scene::Node* canvas = windowService() ? windowService()->windowCanvas() : nullptr;
    auto* parent = canvas ? canvas->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!parent) {
        platform::Log::Error("[RewardInfoViewHolder] '{}': no window canvas to show the reward info in", node().name());
        return;
    }
    _data->infoController->PresentRewardInfo(_data->rewardData, _data->presenter, parent, InfoViewTarget(),
                                             infoParent());
}

} // namespace Orchardy::Scripts::Rewards
