/*
 * Builds hints on request and signals when hinting should cool down. CreateHintsFor picks a branch
 * by the context's type, calls the matching factories, hands each hint the context object where it
 * needs one, and returns them through non-owning pointers. Independently of that, two broker
 * messages are turned into onHintCooldown signals until Dispose clears the subscriptions.
 */
#include "orders/hints/views/HintServiceBinder.h"

#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/tools/IPotView.h"
#include "orders/OrderMessages.h"
#include "orders/hints/views/CompleteOrderHint.h"
#include "orders/hints/views/CookOrderHint.h"
#include "orders/hints/views/MergeItemsHint.h"
#include "orders/hints/views/OpenChoresHint.h"
#include "orders/hints/views/PrepareOrderHint.h"
#include "orders/hints/views/SkipCooldownHint.h"
#include "orders/hints/views/TakeRewardHint.h"
#include "orders/hints/views/TapGeneratorHint.h"
#include "orders/info/InfoBoxView.h"
#include "orders/panel/IOrdersPanelView.h"
#include "orders/panel/OrdersPanelView.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::Orders {

namespace {

// The scene owns the hint; the service only points at it.
template <class T>
std::shared_ptr<IHint> Held(T* hint) {
    // The empty deleter means that dropping the last shared_ptr destroys nothing, so the pointer
    // is good just as long as the scene keeps the hint.
    return std::shared_ptr<IHint>(static_cast<IHint*>(hint), [](IHint*) {});
}

template <class T>
T* ContextOf(const std::vector<std::any>& args) {
    // No argument gives null without a log entry, while a wrong one is logged. any_cast matches
    // the stored type exactly: a panel stored as OrdersPanelView* isn't found when T is
    // IOrdersPanelView, even though the class converts to it.
    if (args.empty()) return nullptr;
    if (const auto* context = std::any_cast<T*>(&args.front())) return *context;
    platform::Log::Error("[HintServiceBinder] the context's argument is not a {}", typeid(T).name());
    return nullptr;
}

template <class T>
T* Make(const std::function<T*()>& factory) {
    return factory ? factory() : nullptr;
}

} // namespace

HintServiceBinder::HintServiceBinder(Factories factories, rx::MessageBroker& broker) : _factories(std::move(factories)) {
    // The message's content is ignored; its arrival alone triggers the signal. The handlers
    // capture this, so the subscriptions are kept in _collector for Dispose to end.
    _collector.Add(broker.Receive<CompleteOrderButtonClickedMessage>().Subscribe(
        [this](const CompleteOrderButtonClickedMessage&) { _onHintCooldown.OnNext(rx::Unit{}); }));
    _collector.Add(broker.Receive<OrderIngredientsStateChangedMessage>().Subscribe(
        [this](const OrderIngredientsStateChangedMessage&) { _onHintCooldown.OnNext(rx::Unit{}); }));
}

HintServiceBinder::~HintServiceBinder() = default;

std::vector<std::type_index> HintServiceBinder::PriorityList() {
    // Ranks by type, whatever the order of creation: CookOrderHint comes fourth here, ahead of
    // PrepareOrderHint, though the two are made for different contexts.
    return {typeid(CompleteOrderHint), typeid(OpenChoresHint), typeid(TakeRewardHint), typeid(CookOrderHint),
            typeid(PrepareOrderHint),  typeid(MergeItemsHint), typeid(SkipCooldownHint), typeid(TapGeneratorHint)};
}

// An unknown context yields an empty list, and a factory that is unset or returns null just leaves
// its hint out. A null context object doesn't stop creation; the hint is made and given the null.
std::vector<std::shared_ptr<IHint>> HintServiceBinder::CreateHintsFor(std::type_index context, const std::vector<std::any>& args) {
    std::vector<std::shared_ptr<IHint>> hints;
    if (context == typeid(MergeScreen::MergeFieldView)) {
        auto* fieldView = ContextOf<MergeScreen::MergeFieldView>(args);
        if (auto* hint = Make(_factories.mergeItems)) {
            hint->SetFieldView(fieldView);
            hints.push_back(Held(hint));
        }
        if (auto* hint = Make(_factories.prepareOrder)) {
            // Setup creates its effects from the field state and the templates, so the factory
            // must have injected both before this call.
            hint->Setup(fieldView);
            hints.push_back(Held(hint));
        }
        if (auto* hint = Make(_factories.tapGenerator)) hints.push_back(Held(hint));
    } else if (context == typeid(OrdersPanelView)) {
        auto* panel = ContextOf<IOrdersPanelView>(args);
        if (auto* hint = Make(_factories.completeOrder)) {
            hint->SetOrdersPanel(panel);
            hints.push_back(Held(hint));
        }
        if (auto* hint = Make(_factories.openChores)) {
            hint->Setup(panel);
            hints.push_back(Held(hint));
        }
        if (auto* hint = Make(_factories.takeReward)) {
            hint->Setup(panel);
            hints.push_back(Held(hint));
        }
    } else if (context == typeid(MergeScreen::Tools::IPotTableRenderer)) {
        if (auto* hint = Make(_factories.cookOrder)) hints.push_back(Held(hint));
    } else if (context == typeid(InfoBoxView)) {
        if (auto* hint = Make(_factories.skipCooldown)) {
            hint->SetInfoBox(ContextOf<InfoBoxView>(args));
            hints.push_back(Held(hint));
        }
    }
    return hints;
}

} // namespace Orchardy::Scripts::Orders
