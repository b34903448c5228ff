#pragma once
#include "merge_field/commands/FieldCommand.h"

#include <functional>

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;

// Exchanges the items of two cells; with an empty target it moves the item there.
class MiniMergeSwapCommand final : public MergeField::FieldCommand {
public:
    using Callback = std::function<void(MiniMergeCell* source, MiniMergeCell* target)>;

    MiniMergeSwapCommand(MiniMergeCell& source, MiniMergeCell& target) : _source(source), _target(target) {}
    MiniMergeSwapCommand& OnExecuted(Callback callback) {
        _onExecuted = std::move(callback);
        return *this;
    }
    void Execute() override;
    // Swaps back and reports (target, source).
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeSwapCommand"; }

private:
    static void Swap(MiniMergeCell& from, MiniMergeCell& to);

    MiniMergeCell& _source;
    MiniMergeCell& _target;
    Callback _onExecuted;
};

} // namespace Orchardy::Scripts::MiniMerge
