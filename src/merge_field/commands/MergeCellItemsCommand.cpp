/*
 * Merges two cells' items into one a level higher, and opens the target cell and its neighbours on
 * the way. Execute records the target's state, the neighbours it changes and both items before
 * overwriting them; Undo writes these back and disposes the merged item. The same event goes out
 * after either, so subscribers must look at the cells to see which way it went.
 */
#include "merge_field/commands/MergeCellItemsCommand.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "merge_field/commands/MergeFieldCellUnlockAnalyticMessage.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeScreenItemCreator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::MergeField {

MergeCellItemsCommand::MergeCellItemsCommand(HexCell& sourceCell, HexCell& targetCell,
                                             MergeScreenItemCreator& itemCreator,
                                             Core::Audio::ISoundService* soundService, rx::MessageBroker* broker,
                                             platform::Random& random)
    : _sourceCell(sourceCell), _targetCell(targetCell), _itemCreator(itemCreator), _soundService(soundService),
      _broker(broker), _random(random) {}

void MergeCellItemsCommand::Execute() {
    _targetCellPrevState = _targetCell.stateReactive();
    // Both calls are made before the test below; joined by || directly, an opened target would
    // keep the neighbours shut.
    const bool openedTarget = OpenTarget();
    const bool openedNeighbours = OpenNeighbours();
    if ((openedTarget || openedNeighbours) && _soundService)
        _soundService->Play(Core::Audio::AudioPaths::MergeGroup::GetRemoveLeavesClip(_random));

    _prevSourceItem = _sourceCell.itemReactive();
    _prevTargetItem = _targetCell.itemReactive();
    // Both cells are emptied before the new item is created in the target; the members above keep
    // the old items alive for Undo.
    _sourceCell.itemReactive(nullptr);
    _targetCell.itemReactive(nullptr);

    // The reference stays valid because _prevSourceItem owns the item. Two items of level 3 ask
    // for level 4 of the same category.
    const auto& descriptor = _prevSourceItem->descriptor();
    // A failure is only logged: the event still goes out, and Undo still has both items to put
    // back.
    if (!_itemCreator.TryCreateItemAt(_targetCell, descriptor.categoryId, descriptor.lvl + 1, _mergedItem))
        platform::Log::Error("[MergeCellItemsCommand] No item after {} in cell {}", descriptor.id, _targetCell.index());
    if (_onExecutedCallback) _onExecutedCallback->OnNext({&_sourceCell, &_targetCell});
}

void MergeCellItemsCommand::Undo() {
    _targetCell.stateReactive(_targetCellPrevState);
    for (auto& [cell, state] : _targetCellNeighbourPrevStates) cell->stateReactive(state);
    // The merged item's timers (a generator's) must not outlive it.
    if (_mergedItem) _mergedItem->Dispose();
    _mergedItem.reset();
    _sourceCell.itemReactive(_prevSourceItem);
    _targetCell.itemReactive(_prevTargetItem);
    if (_onExecutedCallback) _onExecutedCallback->OnNext({&_sourceCell, &_targetCell});
}

bool MergeCellItemsCommand::OpenTarget() {
    // Other states are left alone, and no unlock message is published for them.
    if (_targetCell.stateReactive() != ECellState::SemiBlocked) return false;
    _targetCell.stateReactive(ECellState::Open);
    if (_broker) _broker->Publish(MergeFieldCellUnlockAnalyticMessage{_targetCell.index()});
    return true;
}

bool MergeCellItemsCommand::OpenNeighbours() {
    // A redo runs this again, so records of the earlier run must go first.
    _targetCellNeighbourPrevStates.clear();
    bool opened = false;
    for (int d = 0; d < 6; ++d) {
        HexCell* neighbour = _targetCell[static_cast<HexDirection>(d)];
        // Skips directions with no cell, cells held back by level and cells that aren't Blocked;
        // only changed cells are recorded for Undo.
        if (!neighbour || neighbour->isLvlBlockedReactive() || neighbour->stateReactive() != ECellState::Blocked)
            continue;
        _targetCellNeighbourPrevStates[neighbour] = ECellState::Blocked;
        // A neighbour with an item becomes SemiBlocked and needs a merge of its own to open; an
        // empty one opens at once.
        neighbour->stateReactive(neighbour->hasItem() ? ECellState::SemiBlocked : ECellState::Open);
        opened = true;
    }
    return opened;
}

} // namespace Orchardy::Scripts::MergeField
