/*
 * Scans the board's cells in index order and pulses the view of the first open cell whose item the
 * field service reports as a ready generator. TryShow starts the pulse and remembers the node, its
 * scale and the cell index; Hide undoes all of that. Callers learn from the return value whether a
 * pulse was started.
 */
#include "events/mini_merge/views/MiniMergeTapGeneratorHint.h"

#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeGeneratorItem.h"
#include "mini_merge/service/MiniMergeFieldService.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

MiniMergeTapGeneratorHint::MiniMergeTapGeneratorHint(std::shared_ptr<const Board::IReadOnlyMiniMergeFieldState> fieldState,
                                                     std::shared_ptr<Board::MiniMergeFieldService> fieldService,
                                                     Board::MiniMergeFieldView* fieldView)
    : _fieldState(std::move(fieldState)), _fieldService(std::move(fieldService)), _fieldView(fieldView) {}

bool MiniMergeTapGeneratorHint::TryShow() {
    Board::MiniMergeFieldView* field = _fieldView.get();
    if (!field || !_fieldState || !_fieldService) return false;
    for (int i = 0; i < _fieldState->cellTotalCount(); ++i) {
        const Board::MiniMergeCell* cell = (*_fieldState)[i];
        if (!cell || !cell->itemReactive() || cell->stateReactive() != MergeField::ECellState::Open) continue;
        std::shared_ptr<Board::MiniMergeGeneratorItem> generator;
        // The status alone decides; generator is there only because the call needs somewhere to
        // put its result.
        if (_fieldService->GetGeneratorStatus(cell->itemReactive(), generator) != Board::MiniMergeFieldService::EActionStatus::Success) continue;
        Board::MiniMergeItemView* view = (*field)[i];
        if (!view) continue;
        // Must come before the scale is read: if this same node is already pulsing, its current
        // scale is some way through a punch and would be saved as the rest scale. A scan that
        // finds nothing never gets here, so it leaves an earlier pulse as it was.
        Hide();
        _node = &view->node();
        _restScale = view->node().localScale();
        _pulse = platform::tween::DOPunchScale(&view->node(), {PULSE, PULSE, 0}, 0.8f, 2, 0.5f);
        _pulse.SetLoops(-1).SetLink(&view->node());
        _index = i;
        return true;
    }
    return false;
}

void MiniMergeTapGeneratorHint::Hide() {
    _pulse.Kill();
    // Killing the tween can leave the node at any point of the punch, so the saved scale is
    // written back. With no node held this is skipped, which lets Hide run before any show or
    // twice in a row.
    if (platform::scene::Node* node = _node.get()) node->setLocalScale(_restScale);
    _node = {};
    _index = -1;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
