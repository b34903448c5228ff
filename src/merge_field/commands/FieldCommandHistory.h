#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace Orchardy::Scripts::MergeField {

class IFieldCommand;

// Executed commands and undone ones, newest on top. Adding does not execute;
// a command may stand in several histories at once.
class FieldCommandHistory {
public:
    void Add(std::shared_ptr<IFieldCommand> command);
    // False when there is nothing to undo or the newest command refuses; a refused command stays on top.
    bool Undo();
    bool Redo();

    size_t historyCount() const { return _history.size(); }
    size_t revertedHistoryCount() const { return _revertedHistory.size(); }
    const IFieldCommand* top() const { return _history.empty() ? nullptr : _history.back().get(); }

private:
    std::vector<std::shared_ptr<IFieldCommand>> _history;
    std::vector<std::shared_ptr<IFieldCommand>> _revertedHistory;
};

} // namespace Orchardy::Scripts::MergeField
