#include "events/mini_merge/collect/MiniMergeCurrencyCollectPresenter.h"

#include "events/mini_merge/collect/MiniMergeCurrencyCollector.h"
#include "events/mini_merge/collect/MiniMergeCurrencyPayout.h"

#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/service/MiniMergeFieldService.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeCurrencyCollectPresenter::MiniMergeCurrencyCollectPresenter(
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeFieldService> fieldService, std::shared_ptr<MiniMergeCurrencyCollector> collector)
    : _fieldService(std::move(fieldService)), _collector(std::move(collector)) {}

void MiniMergeCurrencyCollectPresenter::Initialize() {
    if (!_fieldService) return;
    _fieldService->itemCollectedRx()
        .Subscribe([this](const auto& collected) {
            const auto& item = std::get<1>(collected);
            if (item) HandleCollected(item->descriptor().id);
        })
        .AddTo(_subscriptions);
}

void MiniMergeCurrencyCollectPresenter::HandleCollected(const std::string& itemId) {
    std::shared_ptr<MiniMergeCurrencyPayout> payout = _collector ? _collector->TryCollect(itemId) : nullptr;
    if (!payout) return;
    // No board resource bar to fly the pieces to: the shown balance follows at once.
    payout->SettleAll();
}

void MiniMergeCurrencyCollectPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _subscriptions.Dispose();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
