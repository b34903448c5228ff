/*
 * Builds the board's three hints on request and merges four field service streams into one
 * cool-down signal. The constructor subscribes to the streams and forwards each event, without its
 * content, through _onHintCooldown. CreateHintsFor answers only for the field view type and hands
 * the hints the state, service and stack held here.
 */
#include "events/mini_merge/views/MiniMergeHintServiceBinder.h"

#include "events/mini_merge/views/MiniMergeMergeItemsHint.h"
#include "events/mini_merge/views/MiniMergeTapGeneratorHint.h"
#include "events/mini_merge/views/MiniMergeTapStackHint.h"

#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeFieldView.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

std::vector<std::type_index> MiniMergeHintPriorityList::Types() {
    // The same three classes, in the same order, as CreateHintsFor builds; a new hint belongs in
    // both.
    return {typeid(MiniMergeMergeItemsHint), typeid(MiniMergeTapStackHint), typeid(MiniMergeTapGeneratorHint)};
}

MiniMergeHintServiceBinder::MiniMergeHintServiceBinder(std::shared_ptr<Board::MiniMergeFieldService> fieldService,
                                                       std::shared_ptr<const Board::IReadOnlyMiniMergeFieldState> fieldState,
                                                       std::shared_ptr<MiniMergePendingStackView> pendingStack)
    : _fieldService(std::move(fieldService)), _fieldState(std::move(fieldState)), _pendingStack(std::move(pendingStack)) {
    // Without a field service the cool-down signal stays silent, but hints can still be made.
    if (!_fieldService) return;
    // Captures this object, so the subscriptions must end with it; the destructor sees to that
    // through Dispose.
    auto cooldown = [this](const auto&) { _onHintCooldown.OnNext(rx::Unit{}); };
    _fieldService->cellItemPingedRx().Subscribe(cooldown).AddTo(_collector);
    _fieldService->cellItemsMergedRx().Subscribe(cooldown).AddTo(_collector);
    _fieldService->cellItemUpdateRx().Subscribe(cooldown).AddTo(_collector);
    _fieldService->itemSpawnedFromOriginRx().Subscribe(cooldown).AddTo(_collector);
}

std::vector<std::shared_ptr<Orders::IHint>> MiniMergeHintServiceBinder::CreateHintsFor(std::type_index context,
                                                                                       const std::vector<std::any>& args) {
    if (context != std::type_index(typeid(Board::MiniMergeFieldView)) || args.empty()) return {};
    // The pointer form of any_cast gives null on another type instead of throwing, so a wrong
    // argument yields no hints.
    Board::MiniMergeFieldView* const* fieldView = std::any_cast<Board::MiniMergeFieldView*>(&args.front());
    if (!fieldView || !*fieldView) return {};
    // The stack goes over as a raw pointer, null on boards without one; the binder's own shared
    // pointer keeps it alive.
    return {std::make_shared<MiniMergeMergeItemsHint>(_fieldState, *fieldView), std::make_shared<MiniMergeTapStackHint>(_pendingStack.get()),
            std::make_shared<MiniMergeTapGeneratorHint>(_fieldState, _fieldService, *fieldView)};
}

void MiniMergeHintServiceBinder::Dispose() { _collector.Dispose(); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
