/*
 * Scans the field's cells in index order and points at the first usable generator, remembering its
 * index until Hide clears it.
 */
#include "orders/hints/views/TapGeneratorHint.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/hints/views/ClickHintEffect.h"

namespace Orchardy::Scripts::Orders {

using MergeField::ECellState;

bool TapGeneratorHint::TryShow() {
    if (!_fieldState || !_mergeFieldService || !_clickHintVfx) return false;
    for (int32_t i = 0; i < _fieldState->cellTotalCount(); ++i) {
        MergeField::HexCell* cell = (*_fieldState)[i];
        if (!cell || !cell->hasItem()) continue;
        // Cells in other states are passed over even when they hold a generator.
        if (cell->stateReactive() != ECellState::Open && cell->stateReactive() != ECellState::Special) continue;
        MergeField::GeneratorFieldItem* generator = nullptr;
        // The call needs the generator argument as an output, but only the returned status matters
        // here.
        if (_mergeFieldService->GetGeneratorStatus(cell->itemReactive(), generator) != MergeField::EActionStatus::Success) continue;
        _cellIndex = i;
        _clickHintVfx->PlayAt(WorldToScreen(MergeField::HexCoordinates::ToPosition(cell->coordinates())));
        return true;
    }
    // A scan without a match leaves the earlier index and pointer as they were; Hide resets them.
    return false;
}

void TapGeneratorHint::Hide() {
    _cellIndex = -1;
    if (_clickHintVfx) _clickHintVfx->Stop();
}

} // namespace Orchardy::Scripts::Orders
