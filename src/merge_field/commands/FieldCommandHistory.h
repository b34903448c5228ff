#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class IFieldCommand;

// Executed commands and undone ones, newest on top. Adding does not execute;
// a command may stand in several histories at once. A history may keep at
// most `capacity` commands: every command holds the items it touched, so the
// histories of a long session forget their oldest.
class FieldCommandHistory {
public:
    static constexpr size_t kUnbounded = static_cast<size_t>(-1);

    // At least one.
    explicit FieldCommandHistory(size_t capacity = kUnbounded);

    // Drops the oldest command when full.
    void Add(std::shared_ptr<IFieldCommand> command);
    // False when there is nothing to undo or the newest command refuses; a refused command stays on top.
    bool Undo();
    bool Redo();

    size_t historyCount() const { return _history.size(); }
    size_t revertedHistoryCount() const { return _revertedHistory.size(); }
    size_t capacity() const { return _capacity; }
    const IFieldCommand* top() const { return _history.empty() ? nullptr : _history.back().get(); }

private:
    size_t _capacity;
    std::vector<std::shared_ptr<IFieldCommand>> _history;
    std::vector<std::shared_ptr<IFieldCommand>> _revertedHistory;
};

} // namespace Orchardy::Scripts::MergeField
