#pragma once
#include "merge_field/ECellState.h"
#include "merge_field/commands/FieldCommand.h"

#include <functional>
#include <map>
#include <memory>

namespace platform {
class Random;
}

namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeFieldItem;
class MiniMergeItemCreator;

// Merges the dragged item into an equal one: the result of the next level
// appears in the target, a SemiBlocked target opens, and Blocked neighbours
// of the target open (empty or max-level) or turn SemiBlocked (an item that
// can still merge). The merged items are kept, not disposed: undo puts them back.
class MiniMergeMergeCommand final : public MergeField::FieldCommand {
public:
    using Callback = std::function<void(MiniMergeCell* source, MiniMergeCell* target)>;
    using ResultCallback = std::function<void(const std::shared_ptr<MiniMergeFieldItem>& result)>;

    // `sound` may be null (no clip); `random` picks the leaves clip (the process generator when null).
    MiniMergeMergeCommand(MiniMergeCell& source, MiniMergeCell& target, MiniMergeItemCreator& creator,
                          Core::Audio::ISoundService* sound, std::shared_ptr<platform::Random> random = nullptr);

    MiniMergeMergeCommand& OnExecuted(Callback callback) {
        _onExecuted = std::move(callback);
        return *this;
    }
    MiniMergeMergeCommand& OnResultCreated(ResultCallback callback) {
        _onResultCreated = std::move(callback);
        return *this;
    }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MiniMergeMergeCommand"; }

    const std::shared_ptr<MiniMergeFieldItem>& result() const { return _result; }

private:
    bool OpenCells();

    MiniMergeCell& _source;
    MiniMergeCell& _target;
    MiniMergeItemCreator& _creator;
    Core::Audio::ISoundService* _sound;
    std::shared_ptr<platform::Random> _random;
    MergeField::ECellState _targetPreviousState{};
    std::map<MiniMergeCell*, MergeField::ECellState> _openedNeighbors;
    std::shared_ptr<MiniMergeFieldItem> _sourceItem;
    std::shared_ptr<MiniMergeFieldItem> _targetItem;
    std::shared_ptr<MiniMergeFieldItem> _result;
    bool _announced = false;
    Callback _onExecuted;
    ResultCallback _onResultCreated;
};

} // namespace Orchardy::Scripts::MiniMerge
