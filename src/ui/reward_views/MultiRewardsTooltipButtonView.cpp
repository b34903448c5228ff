/*
 * Opens a multi-reward tooltip from a button click or from code. Awake finds the button, Setup
 * stores the data and binds the click, and LoadTooltip instantiates the template under the button
 * and hands it the data. A flag set there blocks a second tooltip until the open one reports that
 * it is gone.
 */
#include "ui/reward_views/MultiRewardsTooltipButtonView.h"

#include "ui/reward_views/MultiRewardsTooltipView.h"

#include "core/extensions/utils/ReactiveUtils.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Core {

MultiRewardsTooltipButtonView::MultiRewardsTooltipButtonView(platform::scene::ComponentSettings& settings)
    : _tooltipButtonPath(settings.GetString("tooltipButton", "")),
      _tooltipPrefab(settings.GetString("tooltipPrefab", "")) {}

void MultiRewardsTooltipButtonView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the window side (a container without window inputs).
    Construct(resolver.TryResolve<platform::scene::TemplateRegistry>());
}

void MultiRewardsTooltipButtonView::Construct(std::shared_ptr<const platform::scene::TemplateRegistry> templates) {
    _templates = std::move(templates);
}

void MultiRewardsTooltipButtonView::Awake() {
    InnerView::Awake();
    platform::scene::Node* button = _tooltipButtonPath.empty() ? &node() : node().Find(_tooltipButtonPath);
    _tooltipButton = button ? button->GetComponent<platform::ui::Button>() : nullptr;
    if (!_tooltipButton)
        platform::Log::Error("[MultiRewardsTooltipButtonView] {}: no button at \"{}\"", node().path(), _tooltipButtonPath);
}

void MultiRewardsTooltipButtonView::Setup(const MultiRewardsTooltipData& data) {
    InnerView::Setup(data);
    platform::ui::Button* button = _tooltipButton.get();
    if (!button) return;
    collector().Add(Utils::ReactiveUtils::BindClick(*button, [this] {
        // Tested before the sound, so clicks while a tooltip is open stay silent; LoadTooltip
        // itself does not test the flag.
        if (_isTooltipShowing) return;
        PlaySound("ClickClip");
        LoadTooltip();
    }));
}

void MultiRewardsTooltipButtonView::ShowTooltip() {
    if (!_isTooltipShowing) LoadTooltip();
}

void MultiRewardsTooltipButtonView::LoadTooltip() {
    platform::ui::Button* button = _tooltipButton.get();
    // _data is empty until Setup has run, so ShowTooltip before that logs an error and opens
    // nothing.
    if (!_data || !_templates || !button) {
        platform::Log::Error("[MultiRewardsTooltipButtonView] {}: not set up, or no templates", node().path());
        return;
    }
    platform::scene::Node* made = _templates->Instantiate(_tooltipPrefab, button->node());
    auto* tooltip = made ? made->GetComponent<MultiRewardsTooltipView>() : nullptr;
    if (!tooltip) {
        platform::Log::Error("[MultiRewardsTooltipButtonView] '{}' is no multi-reward tooltip", _tooltipPrefab);
        // The template was instantiated but lacks the expected component, so the node is destroyed
        // rather than left under the button.
        if (made) platform::scene::Object::Destroy(made);
        return;
    }
    // Flag and subscription are in place before the tooltip's Setup, so a close raised from then
    // on clears the flag and frees the button for the next tooltip.
    _isTooltipShowing = true;
    _tooltipDestroyed = tooltip->OnTooltipDestroyed().Subscribe([this](const rx::Unit&) { _isTooltipShowing = false; });
    tooltip->Setup(*_data);
}

} // namespace Orchardy::Scripts::Core
