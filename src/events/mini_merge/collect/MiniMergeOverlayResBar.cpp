/*
 * Finds the coin, gem and energy counters under its node, gives them the currency service and sets
 * them up, and passes show and hide requests on to a sliding bar if there is one. Awake resolves
 * that bar, and Start and the two collect calls branch on it, so Awake has to run first. The
 * counters are looked up on first use and kept for later calls.
 */
#include "events/mini_merge/collect/MiniMergeOverlayResBar.h"

#include "ui/hud/AutoShowCurrencyBarView.h"
#include "ui/hud/CurrencyCoinView.h"
#include "ui/hud/CurrencyEnergyView.h"
#include "ui/hud/CurrencyGemView.h"
#include "promotions/IOutOfEnergyWindowOpener.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeOverlayResBar::MiniMergeOverlayResBar(platform::scene::ComponentSettings& settings)
    : _autoShowPath(settings.GetString("autoShow", "")) {}

void MiniMergeOverlayResBar::Awake() {
    if (_autoShowPath.empty()) {
        _autoShow = node().GetComponent<UI::AutoShowCurrencyBarView>();
        return;
    }
    _autoShow = platform::scene::FindComponentAt<UI::AutoShowCurrencyBarView>(node(), _autoShowPath);
    // Only a configured path that finds nothing is an error; a bar without the setting may simply
    // have no sliding view.
    if (!_autoShow)
        platform::Log::Error("[MiniMergeOverlayResBar] {}: no AutoShowCurrencyBarView at \"{}\"; the counters stay in place", node().path(),
                             _autoShowPath);
}

void MiniMergeOverlayResBar::LookUpViews() {
    if (_looked) return;
    // Set whatever the search finds, so a counter absent at the first lookup stays null and one
    // added later is not picked up.
    _looked = true;
    _coinView = node().GetComponentInChildren<UI::CurrencyCoinView>(true);
    _gemView = node().GetComponentInChildren<UI::CurrencyGemView>(true);
    _energyView = node().GetComponentInChildren<UI::CurrencyEnergyView>(true);
}

UI::CurrencyCoinView* MiniMergeOverlayResBar::coinView() {
    LookUpViews();
    return _coinView.get();
}

UI::CurrencyGemView* MiniMergeOverlayResBar::gemView() {
    LookUpViews();
    return _gemView.get();
}

UI::CurrencyEnergyView* MiniMergeOverlayResBar::energyView() {
    LookUpViews();
    return _energyView.get();
}

void MiniMergeOverlayResBar::Construct(const std::shared_ptr<Rewards::ICurrencyService>& currencies) {
    if (!currencies) return;
    // May be the call that triggers the lookup. Each counter is optional and is skipped when
    // absent.
    if (UI::CurrencyCoinView* coins = coinView()) coins->Construct(currencies);
    if (UI::CurrencyGemView* gems = gemView()) gems->Construct(currencies);
    if (UI::CurrencyEnergyView* energy = energyView()) energy->Construct(currencies, nullptr);
}

void MiniMergeOverlayResBar::Start() {
    // The sliding bar sets its counters up itself.
    if (UI::AutoShowCurrencyBarView* bar = _autoShow.get()) {
        // Returning after this keeps the counters from being set up a second time below.
        bar->Setup();
        return;
    }
    if (UI::CurrencyCoinView* coins = coinView()) coins->Setup();
    if (UI::CurrencyGemView* gems = gemView()) gems->Setup();
    if (UI::CurrencyEnergyView* energy = energyView()) energy->Setup();
}

task::Task<void> MiniMergeOverlayResBar::ShowForCollect() {
    // Hands back the sliding bar's own task; without a bar the task is already complete, so
    // callers need no separate case.
    if (UI::AutoShowCurrencyBarView* bar = _autoShow.get()) return bar->ShowForCollect();
    return task::CompletedTask();
}

task::Task<void> MiniMergeOverlayResBar::HideAfterCollect() {
    if (UI::AutoShowCurrencyBarView* bar = _autoShow.get()) return bar->HideAfterCollect();
    return task::CompletedTask();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
