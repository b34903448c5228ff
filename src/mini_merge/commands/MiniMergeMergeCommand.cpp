/*
 * Carries out a merge and takes it back. Execute opens the cells around the target, remembers both
 * items, empties both cells and asks the creator for the next level; Undo writes the remembered
 * states and items back. The command can be executed again after an undo, since each run records
 * its starting point anew.
 */
#include "mini_merge/commands/MiniMergeMergeCommand.h"

#include "core/audio/AudioPaths.h"
#include "core/audio/ISoundService.h"
#include "core/utils/ProcessRandom.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/model/MiniMergeItemCreator.h"
#include "platform/core/Random.h"

#include <array>

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ECellState;
using MergeField::HexDirection;

MiniMergeMergeCommand::MiniMergeMergeCommand(MiniMergeCell& source, MiniMergeCell& target, MiniMergeItemCreator& creator,
                                             Core::Audio::ISoundService* sound, std::shared_ptr<platform::Random> random)
    : _source(source), _target(target), _creator(creator), _sound(sound),
      _random(random ? std::move(random) : Core::Utils::ProcessRandom()) {}

// Records each state before changing it, for Undo, and tells whether anything changed, which
// decides if the leaves clip plays.
bool MiniMergeMergeCommand::OpenCells() {
    bool changed = false;
    _targetPreviousState = _target.stateReactive();
    if (_targetPreviousState == ECellState::SemiBlocked) {
        _target.stateReactive(ECellState::Open);
        changed = true;
    }
    // A repeated Execute must not keep neighbours from the run before.
    _openedNeighbors.clear();
    constexpr std::array<HexDirection, 6> kOrder{HexDirection::N,  HexDirection::Nw, HexDirection::Sw,
                                                 HexDirection::S,  HexDirection::Se, HexDirection::Ne};
    for (HexDirection direction : kOrder) {
        MiniMergeCell* neighbor = _target[direction];
        if (!neighbor || neighbor->stateReactive() != ECellState::Blocked) continue;
        _openedNeighbors[neighbor] = ECellState::Blocked;
        const auto& item = neighbor->itemReactive();
        // Only Blocked neighbours get here. An empty cell or one with a max-level item opens
        // fully; a level that can still grow becomes SemiBlocked.
        neighbor->stateReactive(!item || item->descriptor().isLvlMax ? ECellState::Open : ECellState::SemiBlocked);
        changed = true;
    }
    return changed;
}

void MiniMergeMergeCommand::Execute() {
    if (OpenCells() && _sound) _sound->Play(Core::Audio::AudioPaths::MergeGroup::GetRemoveLeavesClip(*_random));
    _sourceItem = _source.itemReactive();
    _targetItem = _target.itemReactive();
    _source.itemReactive(nullptr);
    const std::string categoryId = _sourceItem ? _sourceItem->descriptor().categoryId : std::string();
    // The result is one level above the source item: two items of level 2 give level 3.
    const int lvl = _sourceItem ? _sourceItem->descriptor().lvl + 1 : 0;
    _target.itemReactive(nullptr);
    _result = nullptr;
    _creator.TryCreateItemAt(_target, categoryId, lvl, _result);
    // Executing again after an undo creates a new result, but the result callback fires only for
    // the first one created.
    if (_result && !_announced) {
        _announced = true;
        if (_onResultCreated) _onResultCreated(_result);
    }
    if (_onExecuted) _onExecuted(&_source, &_target);
}

// Fires the same callback as Execute with the same arguments, so listeners can refresh both cells
// either way.
void MiniMergeMergeCommand::Undo() {
    _target.stateReactive(_targetPreviousState);
    for (const auto& [cell, state] : _openedNeighbors) cell->stateReactive(state);
    _source.itemReactive(_sourceItem);
    _target.itemReactive(_targetItem);
    _result = nullptr;
    if (_onExecuted) _onExecuted(&_source, &_target);
}

} // namespace Orchardy::Scripts::MiniMerge
