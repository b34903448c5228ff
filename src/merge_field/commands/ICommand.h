#pragma once
#include <string_view>

namespace Orchardy::Scripts::MergeField {

// An action that can be put back. Histories call CanUndo first, so a command
// whose undo would break the game (coins already spent) stays where it is.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
    virtual bool CanUndo() const { return true; }
    // For the history's log lines.
    virtual std::string_view typeName() const = 0;
};

} // namespace Orchardy::Scripts::MergeField
