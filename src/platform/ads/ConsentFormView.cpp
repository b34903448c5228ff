/*
 * Shows a consent panel while the mediation waits for an answer, and passes the player's choice
 * back. Awake finds the panel and buttons and attaches the listeners, a tap runs Answer, and
 * Follow copies the mediation's open state to the panel. Use, Awake, Update and Answer call
 * Follow, so one place decides whether the panel shows.
 */
#include "platform/ads/ConsentFormView.h"

#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace platform::ads {

ConsentFormView::ConsentFormView(scene::ComponentSettings& settings)
    : panelPath_(settings.GetString("panel", "Panel")),
      acceptPath_(settings.GetString("acceptButton", "Panel/Buttons/Accept")),
      declinePath_(settings.GetString("declineButton", "Panel/Buttons/Decline")) {}

// Works before or after Awake: without a panel Follow returns at once, and Awake calls it again.
// The pointer is borrowed, so pass null before the mediation goes away.
void ConsentFormView::Use(LocalAdMediation* ads) {
    ads_ = ads;
    Follow();
}

bool ConsentFormView::showing() const { return panel_ && panel_->activeInHierarchy(); }

void ConsentFormView::Awake() {
    panel_ = node().Find(panelPath_);
    const auto button = [this](const std::string& path) -> ui::Button* {
        scene::Node* found = node().Find(path);
        auto* b = found ? found->GetComponent<ui::Button>() : nullptr;
        if (!b) Log::Error("[Ads] the consent form has no button at \"{}\"", path);
        return b;
    };
    accept_ = button(acceptPath_);
    decline_ = button(declinePath_);
    if (!panel_) Log::Error("[Ads] the consent form has no panel at \"{}\"", panelPath_);
    // The listeners capture this, so OnDestroy has to remove them.
    if (accept_) acceptListener_ = accept_->onClick().AddListener([this] { Answer(true); });
    if (decline_) declineListener_ = decline_->onClick().AddListener([this] { Answer(false); });
    Follow();
}

void ConsentFormView::Update() { Follow(); }

void ConsentFormView::OnDestroy() {
    // The ids start at -1, so a listener that was never added is not removed.
    if (accept_ && acceptListener_ >= 0) accept_->onClick().RemoveListener(acceptListener_);
    if (decline_ && declineListener_ >= 0) decline_->onClick().RemoveListener(declineListener_);
}

void ConsentFormView::Answer(bool granted) {
    // A tap that lands as the automatic answer or a console button got there first changes nothing.
    if (!ads_ || !ads_->consentFormOpen()) return;
    Log::Info("[Ads] consent form answered on screen: {}", granted ? "accept" : "decline");
    ads_->AnswerConsent(granted);
    // Updates the panel at once rather than at the next Update.
    Follow();
}

// The stand-in may open the form again at any time (new terms), so the form
// follows it every frame rather than only at the boot's question.
void ConsentFormView::Follow() {
    if (!panel_) return;
    const bool open = ads_ && ads_->consentFormOpen();
    // SetActive is called just when the state changes, not on every frame.
    if (panel_->activeSelf() != open) panel_->SetActive(open);
}

bool RegisterConsentForm(scene::ComponentRegistry& registry) {
    return registry.Register<ConsentFormView>("ConsentFormView");
}

} // namespace platform::ads
