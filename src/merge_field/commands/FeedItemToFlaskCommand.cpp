/*
 * Feeds the captured item to the flask, empties its cell and offers the item in fedToFlaskItem.
 * That offer doubles as the permit to undo: CanUndo compares it with the item this command fed.
 */
#include "merge_field/commands/FeedItemToFlaskCommand.h"

#include "merge_field/boosters/IFieldFlask.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

FeedItemToFlaskCommand::FeedItemToFlaskCommand(MergeFieldState& fieldState, IFieldFlask& flaskTool)
    : _fieldState(fieldState), _flaskTool(flaskTool) {}

void FeedItemToFlaskCommand::Execute() {
    _item = _fieldState.capturedItem().Value();
    // With _item null, CanUndo answers false and Undo returns at once.
    if (!_item) {
        platform::Log::Error("[FeedItemToFlaskCommand] Nothing captured to feed");
        return;
    }
    _flaskTool.Feed(*_item);
    _cell = _fieldState[_item->coordinates];
    _fieldState.capturedItem().SetValue(nullptr);
    if (_cell) _cell->itemReactive(nullptr);
    // Subscribers are told while fedToFlaskItem still holds its earlier value.
    if (_onDoneCallback) _onDoneCallback->OnNext(_item);
    _fieldState.fedToFlaskItem().SetValue(_item);
}

// Feeding another item replaces the offer, so only the latest feed can be taken back.
bool FeedItemToFlaskCommand::CanUndo() const { return _item && _fieldState.fedToFlaskItem().Value() == _item; }

void FeedItemToFlaskCommand::Undo() {
    if (!_item) return;
    _flaskTool.UnFeed(*_item);
    if (_cell) _cell->itemReactive(_item);
    if (_onUndoneCallback) _onUndoneCallback->OnNext(_cell);
    _fieldState.fedToFlaskItem().SetValue(nullptr);
}

} // namespace Orchardy::Scripts::MergeField
