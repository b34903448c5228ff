/*
 * Finds the lowest-level pair of items that can merge and animates both until the hint is hidden.
 * TryShow takes the pair from the picker and passes it to ShowMergeHint, which saves each item's
 * resting position and scale before starting looping tweens. Hide kills the tweens and puts the
 * saved values back, so every show has to be matched by a Hide before the items are left at rest.
 */
#include "events/mini_merge/views/MiniMergeMergeItemsHint.h"

#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldItem.h"
#include "mini_merge/views/MiniMergeFieldView.h"
#include "mini_merge/views/MiniMergeItemView.h"

#include "platform/scene/Node.h"
#include "platform/tween/NodeTweens.h"

#include <climits>
#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Board = Orchardy::Scripts::MiniMerge;

std::optional<std::pair<int, int>> MiniMergeMergeHintPicker::PickLowestPair(const Board::IReadOnlyMiniMergeFieldState& state) {
    std::optional<std::pair<int, int>> best;
    int bestLevel = INT_MAX;
    const int total = state.cellTotalCount();
    for (int i = 0; i < total; ++i) {
        const Board::MiniMergeCell* cell = state[i];
        // Only a strictly lower level can replace the best pair, so ties keep the earliest. With
        // mergeable levels 3, 1, 1, 3, cell 0 first gives (0, 3), cell 1 replaces it with (1, 2),
        // and the later cells are skipped.
        if (!cell || !cell->itemReactive() || cell->itemReactive()->descriptor().lvl >= bestLevel) continue;
        for (int j = i + 1; j < total; ++j)
            if (state.CanMerge(cell, state[j])) {
                // The level drops only when a partner is found, so a lone low-level item does not
                // rule out higher pairs.
                best = std::pair{i, j};
                bestLevel = cell->itemReactive()->descriptor().lvl;
                break;
            }
    }
    return best;
}

MiniMergeMergeItemsHint::MiniMergeMergeItemsHint(std::shared_ptr<const Board::IReadOnlyMiniMergeFieldState> fieldState,
                                                 Board::MiniMergeFieldView* fieldView)
    : _fieldState(std::move(fieldState)), _fieldView(fieldView) {}

bool MiniMergeMergeItemsHint::TryShow() {
    if (!_fieldState) return false;
    const auto pair = MiniMergeMergeHintPicker::PickLowestPair(*_fieldState);
    return pair && ShowMergeHint(pair->first, pair->second);
}

bool MiniMergeMergeItemsHint::ShowMergeHint(int index0, int index1) {
    Board::MiniMergeFieldView* field = _fieldView.get();
    if (!field || !_fieldState) return false;
    Board::MiniMergeItemView* views[2] = {(*field)[index0], (*field)[index1]};
    // An item without a view ends the attempt before Hide, leaving a hint already on show
    // untouched.
    if (!views[0] || !views[1]) return false;
    // Must come before the rest values are read; otherwise a running hint's displaced position and
    // scale would be saved as the resting ones.
    Hide();
    for (int k = 0; k < 2; ++k) _rest[k] = {&views[k]->node(), views[k]->node().localPosition(), views[k]->node().localScale()};
    const platform::Vector3 p0 = views[0]->node().position(), p1 = views[1]->node().position();
    platform::Vector3 d{p0.x - p1.x, p0.y - p1.y, 0};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Unit direction from the second item to the first, or zero if they coincide, which avoids a
    // division by zero. Items at (0, 0) and (3, 4) give (-0.6, -0.8).
    d = length < 0.00001f ? platform::Vector3{0, 0, 0} : platform::Vector3{d.x / length, d.y / length, 0};
    const int indices[2] = {index0, index1};
    for (int k = 0; k < 2; ++k) {
        const Board::MiniMergeCell* cell = (*_fieldState)[indices[k]];
        // Only items in Open or Special cells are nudged; those in other cells just pulse.
        const bool open = cell && (cell->stateReactive() == MergeField::ECellState::Open || cell->stateReactive() == MergeField::ECellState::Special);
        platform::scene::Node* node = &views[k]->node();
        // The signs send the items towards each other: in the example above the first moves along
        // (0.6, 0.8) and the second along (-0.6, -0.8), each times NUDGE.
        const float toward = k == 0 ? -NUDGE : NUDGE;
        if (open) {
            // Each item has two slots, position then scale: 0 and 1 for the first, 2 and 3 for the
            // second.
            _tweens[k * 2] = platform::tween::DOPunchPosition(node, {d.x * toward, d.y * toward, 0}, 0.6f, 2, 0.5f);
            _tweens[k * 2].SetLoops(-1).SetLink(&field->node());
        }
        _tweens[k * 2 + 1] = platform::tween::DOPunchScale(node, {PULSE, PULSE, 0}, 0.6f, 2, 0.5f);
        _tweens[k * 2 + 1].SetLoops(-1).SetLink(&field->node());
    }
    _pair = std::pair{index0, index1};
    return true;
}

void MiniMergeMergeItemsHint::Hide() {
    // The tweens stop first, or they could overwrite the values restored below.
    for (auto& tween : _tweens) tween.Kill();
    for (Rest& rest : _rest)
        if (platform::scene::Node* node = rest.node.get()) {
            node->setLocalPosition(rest.localPosition);
            node->setLocalScale(rest.localScale);
        }
    // Clearing the saved values keeps a later Hide from moving items back to an outdated place.
    _rest[0] = {};
    _rest[1] = {};
    _pair.reset();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
