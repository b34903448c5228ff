/*
 * Keeps two stacks of commands: undo moves the newest from the executed stack to the reverted one,
 * and redo moves it back.
 */
#include "merge_field/commands/FieldCommandHistory.h"

#include "merge_field/commands/IFieldCommand.h"
#include "platform/core/Log.h"

namespace Orchardy::Scripts::MergeField {

// Zero becomes 1, because Add computes capacity - 1, which would wrap around.
FieldCommandHistory::FieldCommandHistory(size_t capacity) : _capacity(capacity > 0 ? capacity : 1) {}

void FieldCommandHistory::Add(std::shared_ptr<IFieldCommand> command) {
    if (!command) return;
    // Trims from the front until capacity - 1 remain: with capacity 3 and 3 held, end - 2 erases
    // just the oldest.
    if (_history.size() >= _capacity) _history.erase(_history.begin(), _history.end() - static_cast<std::ptrdiff_t>(_capacity - 1));
    _history.push_back(std::move(command));
    // A new command starts a new line of play, so the undone ones can't be redone.
    _revertedHistory.clear();
}

bool FieldCommandHistory::Undo() {
    if (_history.empty()) return false;
    auto command = _history.back();
    if (!command->CanUndo()) {
        platform::Log::Warning("Undo refused: {}", command->typeName());
        return false;
    }
    _history.pop_back();
    command->Undo();
    _revertedHistory.push_back(command);
    platform::Log::Info("Undo command: {}", command->typeName());
    return true;
}

bool FieldCommandHistory::Redo() {
    if (_revertedHistory.empty()) return false;
    auto command = _revertedHistory.back();
    _revertedHistory.pop_back();
    command->Execute();
    _history.push_back(command);
    platform::Log::Info("Redo command: {}", command->typeName());
    return true;
}

} // namespace Orchardy::Scripts::MergeField
