#pragma once
#include "orders/hints/IHintServiceBinder.h"

#include "platform/di/IDisposable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

#include <functional>

namespace rx {
class MessageBroker;
}

namespace Orchardy::Scripts::Orders {

class CompleteOrderHint;
class CookOrderHint;
class MergeItemsHint;
class OpenChoresHint;
class PrepareOrderHint;
class SkipCooldownHint;
class TakeRewardHint;
class TapGeneratorHint;

// Makes the merge screen's eight hints for the screen element that asks:
// the field view (merge, prepare, tap generator), the orders panel (claim,
// chores, pending reward), the pot table (cook) and the info box (skip).
// The hints are scene objects made from their templates and live with the
// scene; the service holds them without owning them.
class HintServiceBinder final : public IHintServiceBinder, public di::IDisposable {
public:
    // Each makes one injected hint from its template; null when it cannot.
    struct Factories {
        std::function<MergeItemsHint*()> mergeItems;
        std::function<PrepareOrderHint*()> prepareOrder;
        std::function<CompleteOrderHint*()> completeOrder;
        std::function<CookOrderHint*()> cookOrder;
        std::function<TapGeneratorHint*()> tapGenerator;
        std::function<OpenChoresHint*()> openChores;
        std::function<TakeRewardHint*()> takeReward;
        std::function<SkipCooldownHint*()> skipCooldown;
    };

    // An order claim pressed and re-resolved ingredient states ask for a cool-down.
    HintServiceBinder(Factories factories, rx::MessageBroker& broker);
    ~HintServiceBinder() override;

    rx::Observable<rx::Unit> onHintCooldown() const override { return _onHintCooldown.AsObservable(); }
    // Contexts: MergeFieldView (its view), OrdersPanelView (the panel as
    // IOrdersPanelView), IPotTableRenderer (nothing) and InfoBoxView (the box).
    std::vector<std::shared_ptr<IHint>> CreateHintsFor(std::type_index context, const std::vector<std::any>& args) override;
    using IHintServiceBinder::CreateHintsFor;

    void Dispose() override { _collector.Clear(); }

    // The order in which the merge screen's idle pass asks its hints.
    static std::vector<std::type_index> PriorityList();

private:
    Factories _factories;
    rx::Subject<rx::Unit> _onHintCooldown;
    rx::CompositeDisposable _collector;
};

} // namespace Orchardy::Scripts::Orders
