#pragma once
#include "merge_field/commands/FieldCommand.h"
#include "platform/rx/Subject.h"

#include <memory>

namespace Orchardy::Scripts::MergeField {

class FieldItem;
class HexCell;
class IFieldFlask;
class MergeFieldState;

// The captured item goes into the flask; undo takes its value back out and returns it to its cell.
class FeedItemToFlaskCommand final : public FieldCommand {
public:
    FeedItemToFlaskCommand(MergeFieldState& fieldState, IFieldFlask& flaskTool);
    void OnDone(rx::Subject<std::shared_ptr<FieldItem>>* callback) { _onDoneCallback = callback; }
    void OnUndone(rx::Subject<HexCell*>* callback) { _onUndoneCallback = callback; }

    void Execute() override;
    // Only while the field still offers it: a break of the flask withdraws the offer.
    bool CanUndo() const override;
    void Undo() override;
    std::string_view typeName() const override { return "FeedItemToFlaskCommand"; }

private:
    MergeFieldState& _fieldState;
    IFieldFlask& _flaskTool;
    HexCell* _cell = nullptr;
    std::shared_ptr<FieldItem> _item;
    rx::Subject<std::shared_ptr<FieldItem>>* _onDoneCallback = nullptr;
    rx::Subject<HexCell*>* _onUndoneCallback = nullptr;
};

} // namespace Orchardy::Scripts::MergeField
