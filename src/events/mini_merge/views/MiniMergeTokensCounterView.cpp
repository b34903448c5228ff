/*
 * Keeps a text equal to an energy amount: the constructor stores the text's path, Construct finds
 * the text and subscribes, and OnDestroy ends the subscription.
 */
#include "events/mini_merge/views/MiniMergeTokensCounterView.h"

#include "rewards/currency/EnergyStorage.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/Text.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTokensCounterView::MiniMergeTokensCounterView(platform::scene::ComponentSettings& settings)
    : _amountTextPath(settings.GetString("amountText", "")) {}

void MiniMergeTokensCounterView::Construct(const std::shared_ptr<Rewards::EnergyStorage>& energy) {
    _amountText = platform::scene::FindComponentAt<platform::ui::Text>(node(), _amountTextPath);
    // Without a storage the text is still found, but nothing here writes to it.
    if (!energy) return;
    // The callback holds a Ref instead of a bare this, and checks both the view and its text
    // before writing, so an amount that arrives when either is gone is dropped.
    energy->amountRx()
        .AsObservable()
        .Subscribe([self = platform::scene::Ref<MiniMergeTokensCounterView>(this)](int32_t amount) {
            if (MiniMergeTokensCounterView* view = self.get(); view && view->_amountText) view->_amountText->setText(std::to_string(amount));
        })
        .AddTo(_subscriptions);
}

void MiniMergeTokensCounterView::OnDestroy() {
    _subscriptions.Dispose();
    Component::OnDestroy();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
