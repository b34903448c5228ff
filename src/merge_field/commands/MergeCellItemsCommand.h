#pragma once
#include "merge_field/ECellState.h"
#include "merge_field/commands/CellPair.h"
#include "merge_field/commands/FieldCommand.h"
#include "platform/rx/Subject.h"

#include <map>
#include <memory>

namespace platform {
class Random;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class MergeScreenItemCreator;

// Two equal items become one of the next level in the target cell; a
// semi-blocked target opens and so do its blocked neighbours. The caller has
// checked that the cells can merge.
class MergeCellItemsCommand final : public FieldCommand {
public:
    // The sound service and the broker are optional; `random` picks the leaves clip.
    MergeCellItemsCommand(HexCell& sourceCell, HexCell& targetCell, MergeScreenItemCreator& itemCreator,
                          Core::Audio::ISoundService* soundService, rx::MessageBroker* broker, platform::Random& random);
    void OnExecuted(rx::Subject<CellPair>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "MergeCellItemsCommand"; }

    const std::shared_ptr<FieldItem>& mergedItem() const { return _mergedItem; }

private:
    bool OpenTarget();
    bool OpenNeighbours();

    HexCell& _sourceCell;
    HexCell& _targetCell;
    MergeScreenItemCreator& _itemCreator;
    Core::Audio::ISoundService* _soundService;
    rx::MessageBroker* _broker;
    platform::Random& _random;
    rx::Subject<CellPair>* _onExecutedCallback = nullptr;
    ECellState _targetCellPrevState{};
    std::map<HexCell*, ECellState> _targetCellNeighbourPrevStates;
    std::shared_ptr<FieldItem> _prevSourceItem;
    std::shared_ptr<FieldItem> _prevTargetItem;
    std::shared_ptr<FieldItem> _mergedItem;
};

} // namespace Orchardy::Scripts::MergeField
