#pragma once
#include "merge_field/commands/CellPair.h"
#include "merge_field/commands/FieldCommand.h"
#include "platform/rx/Subject.h"

namespace Orchardy::Scripts::MergeField {

class HexCell;

// The dragged item takes the target cell; whatever stood there takes the source cell.
class SwapCellItemsCommand final : public FieldCommand {
public:
    SwapCellItemsCommand(HexCell& sourceCell, HexCell& targetCell);
    void OnExecuted(rx::Subject<CellPair>* callback) { _onExecutedCallback = callback; }

    void Execute() override;
    void Undo() override;
    std::string_view typeName() const override { return "SwapCellItemsCommand"; }

private:
    static void Swap(HexCell& from, HexCell& to);

    HexCell& _sourceCell;
    HexCell& _targetCell;
    rx::Subject<CellPair>* _onExecutedCallback = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
