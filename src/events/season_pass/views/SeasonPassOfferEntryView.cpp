/*
 * Shows an entry point to the pass offer while the event is active and the player can still
 * upgrade. Setup stores the placement and subscribes to the button and to the service's activity
 * and state; both service streams lead to UpdateState, which decides visibility and the button's
 * title. The service has to be injected through Construct before Setup, or the entry stays hidden.
 */
#include "events/season_pass/views/SeasonPassOfferEntryView.h"

#include "events/season_pass/views/SeasonPassTexts.h"

#include "events/season_pass/ISeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassWindowData.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <stdexcept>

namespace Orchardy::Scripts::Events::SeasonPass {

using platform::scene::FindComponentAt;

SeasonPassOfferEntryView::SeasonPassOfferEntryView(platform::scene::ComponentSettings& settings)
    : _offerButtonPath(settings.GetString("offerButton", "")),
      _offerButtonTextPath(settings.GetString("offerButtonText", "")) {}

void SeasonPassOfferEntryView::Awake() {
    InnerView::Awake();
    FindParts();
}

// Called from both Awake and Setup, so the parts are looked up whichever runs first; a part
// already found is kept.
void SeasonPassOfferEntryView::FindParts() {
    if (!_offerButton) _offerButton = FindComponentAt<platform::ui::Button>(node(), _offerButtonPath);
    if (!_offerButtonText) _offerButtonText = FindComponentAt<platform::ui::Text>(node(), _offerButtonTextPath);
}

void SeasonPassOfferEntryView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    Construct(resolver.Resolve<ISeasonPassSpecialEvent>());
}

// The inherited Setup without arguments is refused because the offer window's data needs a
// placement.
void SeasonPassOfferEntryView::Setup() { throw std::logic_error("Use Setup(string placement) instead."); }

void SeasonPassOfferEntryView::Setup(const std::string& placement) {
    InnerView::Setup();
    FindParts();
    _placement = placement;
    // Returning here also skips the subscriptions, so a later Construct alone does not bring the
    // entry back.
    if (!_service) {
        SetVisible(false);
        return;
    }
    // The handler reads _placement at the time of the click, and does nothing beyond the sound
    // when there is no window service.
    if (_offerButton)
        _offerButton->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                if (const auto& windows = windowService())
                    Core::DebugExtension::ForgetWithReport(windows->OpenFor(SeasonPassOfferWindowData(_placement), "button_click"));
            })
            .AddTo(collector());
    // The emitted values are ignored: UpdateState reads both current values from the service, so
    // the order in which the two streams fire does not matter.
    _service->isEventActiveRx().AsObservable().Subscribe([this](bool) { UpdateState(); }).AddTo(collector());
    _service->stateRx().AsObservable().Subscribe([this](ESeasonPassState) { UpdateState(); }).AddTo(collector());
}

void SeasonPassOfferEntryView::SetVisible(bool isVisible) { node().SetActive(isVisible); }

void SeasonPassOfferEntryView::UpdateState() {
    if (!_service || !_service->isEventActiveRx().Value()) {
        SetVisible(false);
        return;
    }
    const ESeasonPassState state = _service->stateRx().Value();
    // Deluxe leaves nothing further to sell, so the entry hides. Free is offered the VIP title,
    // and every other state gets the Deluxe one.
    SetVisible(state != ESeasonPassState::Deluxe);
    if (_offerButtonText) _offerButtonText->setText(state == ESeasonPassState::Free
                                                        ? SeasonPassTexts::Get("season_pass.title_vip", GOLDEN_PASS_LABEL)
                                                        : SeasonPassTexts::Get("season_pass.title_deluxe", DELUXE_PASS_LABEL));
}

} // namespace Orchardy::Scripts::Events::SeasonPass
