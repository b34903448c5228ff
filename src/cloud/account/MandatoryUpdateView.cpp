/*
 * Shows the update screen and opens the store page when its button is tapped. The link opener and
 * the application details arrive through Construct or Use, and the page address is built from the
 * application id at each tap. Setup finds the button and attaches the tap handler; Show starts an
 * optional appear animation without waiting for it.
 */
#include "cloud/account/MandatoryUpdateView.h"

#include "ui/animations/AnimationBase.h"
#include "core/reporting/DebugExtension.h"

#include "platform/scene/NodeLookup.h"
#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

#include <cctype>
#include <fmt/format.h>

namespace Orchardy::Scripts::MandatoryUpdate {

MandatoryUpdateView::MandatoryUpdateView(platform::scene::ComponentSettings& settings)
    : _updateButtonPath(settings.GetString("updateButton", "")),
      _appearAnimationPath(settings.GetString("appearAnimation", "")) {}

void MandatoryUpdateView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the link opener (what a platform may lack); the build's details (the boot hands both in with
    // Use instead, before any container exists).
    urlOpener_ = resolver.TryResolve<platform::device::IUrlOpener>();
    // The opener is overwritten even when the container has none, while app_ keeps its earlier
    // value if no details are found.
    if (const auto app = resolver.TryResolve<Cloud::ApplicationInfo>()) app_ = *app;
}

void MandatoryUpdateView::Use(std::shared_ptr<platform::device::IUrlOpener> urlOpener, Cloud::ApplicationInfo app) {
    urlOpener_ = std::move(urlOpener);
    app_ = std::move(app);
}

void MandatoryUpdateView::Awake() {
    _updateButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _updateButtonPath);
    _appearAnimation = platform::scene::FindComponentAt<Core::AnimationBase>(node(), _appearAnimationPath);
}

// The bootstrap sets the screen up while it is still hidden, before Awake
// has run, so the button is looked up here as well.
void MandatoryUpdateView::Setup() {
    if (!_updateButton) _updateButton = platform::scene::FindComponentAt<platform::ui::Button>(node(), _updateButtonPath);
    if (_updateButton) {
        // Repeated set-ups leave exactly one listener.
        if (_updateListener >= 0) _updateButton->onClick().RemoveListener(_updateListener);
        // The id is kept so that the next set-up can remove this listener; otherwise one tap would
        // open the store once per set-up.
        _updateListener = _updateButton->onClick().AddListener([this] { HandleUpdateClicked(); });
    } else {
        platform::Log::Error("[MandatoryUpdate] no update button at '{}'", _updateButtonPath);
    }
    // Runs even without a button, so a wrong path costs the tap handler but not the rest of the
    // set-up.
    InnerView::Setup();
}

void MandatoryUpdateView::Show() {
    InnerView::Show();
    Core::DebugExtension::ForgetWithReport(PlayAppearAsync());
}

task::Task<void> MandatoryUpdateView::PlayAppearAsync() {
    Core::AnimationBase* animation = _appearAnimation.get();
    // The animation is optional, so a missing one ends the task without a log entry.
    if (!animation) co_return;
    try {
        co_await animation->Animate();
    } catch (const std::exception& error) {
        // A failed animation is only logged, as the screen has already been shown by then.
        platform::Log::Error("[MandatoryUpdate] appear anim failed: {}", error.what());
    }
}

void MandatoryUpdateView::HandleUpdateClicked() {
    PlaySound("CloseClickClip");
    if (!urlOpener_) {
        platform::Log::Error("[MandatoryUpdate] no way to open the store page");
        return;
    }
    const std::string url = StoreUrl();
    if (!urlOpener_->OpenUrl(url)) platform::Log::Warning("[MandatoryUpdate] the store page could not be opened: {}", url);
}

// PageUrl escapes the id, so "a b" would end the address as "a%20b".
std::string MandatoryUpdateView::StoreUrl() const { return Cloud::StoreListing::PageUrl(app_.applicationId); }

} // namespace Orchardy::Scripts::MandatoryUpdate
