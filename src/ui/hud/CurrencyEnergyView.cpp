/*
 * Adds two things to the inherited counter: a refill countdown and a plus button that opens the
 * out-of-energy window. The base Setup shows the amount, then SetupTimer lets two subscriptions
 * share one text, one writing the countdown and the other the full mark. Construct and Awake have
 * to run before Setup, which reads the service, window opener and controls they store.
 */
#include "ui/hud/CurrencyEnergyView.h"

#include "promotions/IOutOfEnergyWindowOpener.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"

#include "core/time/IHasTimer.h"
#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::UI {

CurrencyEnergyView::CurrencyEnergyView(platform::scene::ComponentSettings& settings)
    : CurrencyView(settings), _timerTextPath(settings.GetString("timerText", "")) {}

void CurrencyEnergyView::Construct(di::Resolver& resolver) {
    CurrencyView::Construct(resolver);
    _outOfEnergyWindow = resolver.Resolve<Promotions::IOutOfEnergyWindowOpener>();
}

void CurrencyEnergyView::Construct(std::shared_ptr<Rewards::ICurrencyService> currencyService,
                                   std::shared_ptr<Promotions::IOutOfEnergyWindowOpener> outOfEnergyWindow) {
    CurrencyView::Construct(std::move(currencyService));
    _outOfEnergyWindow = std::move(outOfEnergyWindow);
}

void CurrencyEnergyView::Awake() {
    CurrencyView::Awake();
    platform::scene::Node* text = _timerTextPath.empty() ? nullptr : node().Find(_timerTextPath);
    _timerText = text ? text->GetComponent<platform::ui::Text>() : nullptr;
}

Rewards::ICurrencyStorage& CurrencyEnergyView::SelectStorage(Rewards::ICurrencyService& service) const {
    return service.energyStorage();
}

void CurrencyEnergyView::Setup() {
    CurrencyView::Setup();
    // The base Setup has already logged a missing service; going on would dereference null in
    // SetupTimer.
    if (!currencyService()) return;
    // Runs before the button check so that a counter without a plus button still gets its
    // countdown.
    SetupTimer();
    if (!plusButton()) return;
    // A "+" that opens nothing would be a dead button: it shows only once the window exists.
    plusButton()->node().SetActive(_outOfEnergyWindow != nullptr);
    if (!_outOfEnergyWindow) return;
    plusButton()->OnClickAsObservable().Subscribe([this](const rx::Unit&) {
        PlaySound("ClickClip");
        _outOfEnergyWindow->OpenOutOfEnergyWindow(Promotions::OutOfEnergyWindowData{kOpenSource});
    }).AddTo(collector());
}

void CurrencyEnergyView::SetupTimer() {
    if (!_timerText) return;
    Rewards::IEnergyStorage& energy = currencyService()->energyStorage();
    // The timer is a separate interface, so the cast asks at run time whether this storage offers
    // it. If not, neither subscription is made and the text keeps what it had.
    const auto* hasTimer = dynamic_cast<const Core::IHasTimer*>(&energy);
    if (!hasTimer) {
        platform::Log::Error("[CurrencyEnergyView] the energy storage has no refill timer");
        return;
    }
    // The two handlers test isFull in opposite senses, so a tick at full capacity can't overwrite
    // the full mark.
    hasTimer->timer().leftTimeRx().Subscribe([this, &energy](const Core::TimeSpan& left) {
        if (!energy.isFull()) _timerText->setText(Core::TimeConverter::ToCountdown(left));
    }).AddTo(collector());
    energy.amountRx().Subscribe([this, &energy](const int32_t&) {
        if (energy.isFull()) _timerText->setText(kFullText);
    }).AddTo(collector());
}

} // namespace Orchardy::Scripts::UI
