/*
 * Opens the day progress on a click and keeps a red dot in step with one of two sources. Construct
 * takes the services and Awake finds the nodes; both must have run before Setup, which subscribes.
 * Setup chooses the dot's source once, the coin amount while coming-soon is active and the chore
 * flag otherwise, so a switch between them shows only after another Setup.
 */
#include "tower/ui/DayProgressButton.h"

#include "progress/IPlayerProgressService.h"
#include "progress/days/ComingSoonWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"

namespace Orchardy::Scripts::Tower {

DayProgressButton::DayProgressButton(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")), _redDotPath(settings.GetString("redDot", "")) {}

void DayProgressButton::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: progress and its grants (they need the tables and the window inputs).
    Construct(resolver.TryResolve<Progress::IPlayerProgressService>(), resolver.Resolve<Rewards::ICurrencyService>());
}

void DayProgressButton::Construct(std::shared_ptr<Progress::IPlayerProgressService> playerProgressService,
                                  std::shared_ptr<Rewards::ICurrencyService> currencyService) {
    _playerProgressService = std::move(playerProgressService);
    _currencyService = std::move(currencyService);
}

void DayProgressButton::Awake() {
    InnerView::Awake();
    // Empty paths mean different things here: an empty button path selects the view's own node, an
    // empty dot path means there is no dot.
    platform::scene::Node* at = _buttonPath.empty() ? &node() : node().Find(_buttonPath);
    _button = at ? at->GetComponent<platform::ui::Button>() : nullptr;
    _redDot = _redDotPath.empty() ? nullptr : node().Find(_redDotPath);
}

void DayProgressButton::Setup() {
    InnerView::Setup();
    // The dot is cleared first, so it stays off where Setup returns before subscribing to a
    // source.
    SetRedDot(false);
    if (!_playerProgressService) {
        platform::Log::Error("[Tower] no player progress; the day-progress button does nothing");
        return;
    }
    if (platform::ui::Button* button = _button.get())
        button->OnClickAsObservable()
            .Subscribe([this](const rx::Unit&) {
                PlaySound("ClickClip");
                _playerProgressService->ShowDayProgress();
            })
            .AddTo(collector());
    if (_playerProgressService->isComingSoonActive()) {
        if (!_currencyService) return;
        // The comparison is inclusive: holding exactly FULFILLMENT_COIN_THRESHOLD coins lights the
        // dot, and an amount one lower turns it off again.
        _currencyService->coinStorage()
            .amountRx()
            .Subscribe([this](const int32_t& coins) { SetRedDot(coins >= Progress::FULFILLMENT_COIN_THRESHOLD); })
            .AddTo(collector());
        return;
    }
    _playerProgressService->isChoreFulfilledRx().Subscribe([this](const bool& on) { SetRedDot(on); }).AddTo(collector());
}

void DayProgressButton::SetRedDot(bool on) {
    if (_redDot) _redDot->SetActive(on);
}

} // namespace Orchardy::Scripts::Tower
