/*
 * Connects a counter on screen to one storage of the currency service. Setup asks the subclass for
 * the storage through SelectStorage and passes its amounts to ShowAmount through a subscription
 * held by the collector. The service from Construct and the button from Awake must be in place by
 * then.
 */
#include "ui/hud/CurrencyView.h"

#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::UI {

CurrencyView::CurrencyView(platform::scene::ComponentSettings& settings)
    : BaseCurrencyView(settings), _plusButtonPath(settings.GetString("plusButton", "")) {}

void CurrencyView::Construct(di::Resolver& resolver) {
    BaseCurrencyView::Construct(resolver);
    Construct(resolver.Resolve<Rewards::ICurrencyService>());
}

void CurrencyView::Construct(std::shared_ptr<Rewards::ICurrencyService> currencyService) {
    _currencyService = std::move(currencyService);
}

void CurrencyView::Awake() {
    BaseCurrencyView::Awake();
    platform::scene::Node* button = _plusButtonPath.empty() ? nullptr : node().Find(_plusButtonPath);
    _plusButton = button ? button->GetComponent<platform::ui::Button>() : nullptr;
}

void CurrencyView::Setup() {
    BaseCurrencyView::Setup();
    // Leaves the counter without a subscription; the rest of a subclass's Setup still runs, so it
    // must check currencyService() before using it.
    if (!_currencyService) {
        platform::Log::Error("[CurrencyView] {}: no currency service bound", node().path());
        return;
    }
    SelectStorage(*_currencyService).amountRx().Subscribe([this](const int32_t& amount) { ShowAmount(amount); })
        .AddTo(collector());
}

} // namespace Orchardy::Scripts::UI
