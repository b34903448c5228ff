/*
 * Searches the field for two items that can merge and animates their views until hidden. TryShow
 * takes a pair of cell indices from FindPair, which reads just the field state and the orders, and
 * passes it to Show, which needs the field view to turn the indices into item views. The running
 * animation lives in _sequence; killing it is what stops the hint and restores the views, so Hide,
 * OnDestroy and a repeated Show all go through that.
 */
#include "orders/hints/views/MergeItemsHint.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/views/ItemView.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"

#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/tween/NodeTweens.h"

#include <cmath>
#include <map>
#include <string>

namespace Orchardy::Scripts::Orders {

namespace {

using MergeField::ECellState;

// An item in such a cell may lead a pair and is nudged; a partner in another state, short of
// Blocked, only pulses in place.
bool IsOpenOrSpecial(const MergeField::HexCell& cell) {
    return cell.stateReactive() == ECellState::Open || cell.stateReactive() == ECellState::Special;
}


} // namespace

MergeItemsHint::MergeItemsHint(platform::scene::ComponentSettings& settings)
    : HintView(settings), _hintAnimationSettings(HintAnimationSettings::Read(settings, "hintAnimationSettings")),
      _hintScaleAnimationSettings(HintAnimationSettings::Read(settings, "hintScaleAnimationSettings")) {}

// Walks the cells in index order and returns the first pair that CanMerge accepts. Example: one
// order wants one item A, and open cells 0, 3 and 5 hold A. Cell 0 is set aside for the order,
// cell 3 leads, and if nothing else merges the result is (3, 5).
std::optional<std::pair<int32_t, int32_t>> MergeItemsHint::FindPair() const {
    if (!_fieldState) return std::nullopt;
    // Of the items with one id, the first in cell order go to the orders that want them.
    std::map<std::string, int> reserved;
    // Each requirement of each order reserves one item of its id, so two orders wanting A reserve
    // two. Without an order service nothing is reserved.
    if (_orderService)
        for (const auto& [id, order] : _orderService->ordersRx())
            if (order)
                for (const IngredientData& ingredient : order->requirements) ++reserved[ingredient.itemConfig().descriptor.id];
    const int32_t total = _fieldState->cellTotalCount();
    for (int32_t i = 0; i < total; ++i) {
        const MergeField::HexCell* first = (*_fieldState)[i];
        if (!first || !first->hasItem() || !IsOpenOrSpecial(*first)) continue;
        auto wanted = reserved.find(first->itemReactive()->descriptor().id);
        if (wanted != reserved.end() && wanted->second > 0) {
            // Counting down lets later items with this id lead a pair once the orders' share is
            // used up.
            --wanted->second;
            continue;
        }
        for (int32_t j = 0; j < total; ++j) {
            if (j == i) continue;
            const MergeField::HexCell* partner = (*_fieldState)[j];
            if (!partner || partner->stateReactive() == ECellState::Blocked) continue;
            // A partner before the first one is only taken from a semi-blocked cell: open ones were firsts already.
            if (j < i && IsOpenOrSpecial(*partner)) continue;
            if (_fieldState->CanMerge(first, partner)) return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}

bool MergeItemsHint::TryShow() {
    const auto pair = FindPair();
    if (!pair) return false;
    Show(pair->first, pair->second);
    return true;
}

void MergeItemsHint::Show(int32_t first, int32_t second) {
    // The old sequence must end first: its kill handler puts its views back at rest, so the
    // positions read below aren't caught in the middle of a nudge.
    if (_sequence.IsActive()) _sequence.Kill(true);
    if (!_fieldView) return;
    MergeScreen::ItemView* view0 = _fieldView->Item(first);
    MergeScreen::ItemView* view1 = _fieldView->Item(second);
    const MergeField::HexCell* cell0 = (*_fieldState)[first];
    const MergeField::HexCell* cell1 = (*_fieldState)[second];
    if (!view0 || !view1 || !cell0 || !cell1) return;
    // Points from the second view to the first, hence the minus sign on the first one's move. With
    // views at x = 0 and x = 2, d is (-1, 0, 0); a length of 0.15 nudges the first by +0.15 and
    // the second by -0.15, toward each other.
    const platform::Vector3 d = UnitFromTo(view1->node().position(), view0->node().position());
    const float a = _hintAnimationSettings.direction.x;
    const HintAnimationSettings& move = _hintAnimationSettings;
    const HintAnimationSettings& scale = _hintScaleAnimationSettings;
    // Both lambdas hold references to locals, which is sound because they are called only before
    // Show returns.
    const auto punchMove = [&move](MergeScreen::ItemView& view, platform::Vector3 by) {
        return platform::tween::DOPunchPosition(&view.node(), by, move.duration, move.vibrato, 1)
            .SetDelay(move.delay)
            .SetLoops(2);
    };
    const auto punchScale = [&scale](MergeScreen::ItemView& view) {
        return platform::tween::DOPunchScale(&view.node(), scale.addScale, scale.duration, scale.vibrato, 1)
            .SetDelay(scale.delay)
            .SetLoops(2);
    };
    _sequence = platform::tween::Sequence::Create();
    if (IsOpenOrSpecial(*cell0)) _sequence.Insert(0, punchMove(*view0, {-d.x * a, -d.y * a, -d.z * a}));
    _sequence.Insert(0, punchScale(*view0));
    if (IsOpenOrSpecial(*cell1)) _sequence.Insert(0, punchMove(*view1, {d.x * a, d.y * a, d.z * a}));
    _sequence.Insert(0, punchScale(*view1));
    // Killing the hint puts both views back where their cells are.
    platform::scene::Ref<MergeScreen::ItemView> ref0(view0), ref1(view1);
    // Rest positions come from the cells' coordinates, not from the nodes, and are captured by
    // value because the handler runs after Show has returned. The Refs let it skip a view that no
    // longer exists by then.
    const platform::Vector3 rest0 = MergeField::HexCoordinates::ToPosition(cell0->coordinates());
    const platform::Vector3 rest1 = MergeField::HexCoordinates::ToPosition(cell1->coordinates());
    _sequence.OnKill([ref0, ref1, rest0, rest1] {
        for (const auto& [ref, rest] : {std::make_pair(ref0, rest0), std::make_pair(ref1, rest1)})
            if (MergeScreen::ItemView* view = ref.get()) {
                view->node().setPosition(rest);
                view->node().setLocalScale(platform::Vector3::One());
            }
    });
    // Loops without end, so the hint lasts until the sequence is killed.
    _sequence.SetLoops(-1).SetLink(&node());
}

void MergeItemsHint::Hide() {
    if (_sequence.IsActive()) _sequence.Kill(true);
}

void MergeItemsHint::OnDestroy() {
    // Goes before the base teardown, so a hint destroyed while showing still returns its views to
    // rest.
    Hide();
    HintView::OnDestroy();
}

} // namespace Orchardy::Scripts::Orders
