/*
 * Shows which items to move into the pot cells when an order's ingredients are on the field but
 * misplaced. Setup, called once the field state and templates are injected, makes two effects for
 * each pot cell, and TryShow asks the orders service for the item cells and passes them to Show.
 * Show builds one looping sequence that nudges each item toward a free pot cell and pulses that
 * cell, and marks pot cells occupied by other items. Both effect lists are indexed like
 * specialCells(), which ties Setup, Show and PlayAtPotCell together.
 */
#include "orders/hints/views/PrepareOrderHint.h"

#include "merge_field/model/HexCell.h"
#include "merge_field/model/HexCoordinates.h"
#include "merge_field/model/IReadOnlyMergeFieldState.h"
#include "merge_screen/field/MergeFieldView.h"
#include "merge_screen/views/ItemView.h"
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/IOrdersService.h"
#include "orders/hints/views/ClickHintEffect.h"
#include "orders/panel/IOrdersPanelView.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/tween/NodeTweens.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Orders {

namespace {

// Serves both as the stagger between successive items and as the pause at the end of a round.
constexpr float kItemDelaySeconds = 0.5f;


} // namespace

PrepareOrderHint::PrepareOrderHint(platform::scene::ComponentSettings& settings)
    : HintView(settings), _hintAnimationSettings(HintAnimationSettings::Read(settings, "hintAnimationSettings")),
      _hintScaleAnimationSettings(HintAnimationSettings::Read(settings, "hintScaleAnimationSettings")),
      _pulseTemplate(settings.GetString("specialCellPulseIndicator", "")),
      _liberateTemplate(settings.GetString("liberateSpecialCellVfx", "")) {}

void PrepareOrderHint::Setup(MergeScreen::MergeFieldView* fieldView) {
    _fieldView = fieldView;
    // Leaves both effect lists empty; Show checks their sizes before indexing, so items can still
    // be nudged without effects.
    if (!_fieldState || !_templates) return;
    const auto make = [this](const std::string& address) -> ClickHintEffect* {
        platform::scene::Node* made = address.empty() ? nullptr : _templates->Instantiate(address, node());
        auto* effect = made ? made->GetComponent<ClickHintEffect>() : nullptr;
        if (!effect) platform::Log::Error("[PrepareOrderHint] the effect template \"{}\" made no ClickHintEffect", address);
        // Effects start hidden, and a node that lacks the component is hidden too instead of
        // staying visible on the field.
        if (made) made->SetActive(false);
        return effect;
    };
    for (MergeField::HexCell* cell : _fieldState->specialCells()) {
        (void)cell;
        // A failed effect is stored as null, not left out, so that index s in either list keeps
        // meaning pot cell s.
        _specialCellPulseIndicators.push_back(make(_pulseTemplate));
        _liberateSpecialCellVfx.push_back(make(_liberateTemplate));
    }
}

bool PrepareOrderHint::TryShow() {
    if (!_orderService) return false;
    std::optional<std::vector<int32_t>> items;
    // Any other status means there is nothing to rearrange, so the hint declines and the panel
    // isn't scrolled.
    if (_orderService->GetMostPotentialOrderStatus(items) != EMostPotentialOrderStatus::WrongIngredientsPlacement) return false;
    Show(items.value_or(std::vector<int32_t>{}));
    return true;
}

// The cells move with the camera's fit, so the effects are placed as they play.
void PrepareOrderHint::PlayAtPotCell(ClickHintEffect* effect, size_t potCell) {
    // An index past the end or a null cell plays nothing. The index is checked at play time since
    // sequence callbacks come here long after Show has returned.
    const MergeField::HexCell* cell = potCell < _fieldState->specialCells().size() ? _fieldState->specialCells()[potCell] : nullptr;
    if (effect && cell) effect->PlayAt(WorldToScreen(MergeField::HexCoordinates::ToPosition(cell->coordinates())));
}

// Takes field cell indices. Example with pot cells 12, 13 and 14 and items {12, 4, 7}: item 12
// already lies in a pot cell and just claims it, item 4 is sent to 13 after 0.5 s and item 7 to 14
// after 1 s.
void PrepareOrderHint::Show(const std::vector<int32_t>& itemsToCompleteOrder) {
    if (_ordersPanelView) _ordersPanelView->SnapToOrderId(_orderService->mostPotentialOrderRx().Value());
    // Ends the previous round before any view position is read, as its kill handlers move the
    // views back to rest.
    if (_sequence.IsActive()) _sequence.Kill(true);
    _sequence = platform::tween::Sequence::Create();
    const auto& potCells = _fieldState->specialCells();
    // Field indices of the pot cells claimed so far, so that two items aren't sent to the same
    // one.
    std::vector<int32_t> taken;
    for (size_t i = 0; i < itemsToCompleteOrder.size(); ++i) {
        const int32_t idx = itemsToCompleteOrder[i];
        const MergeField::HexCell* cell = (*_fieldState)[idx];
        if (!cell) continue;
        if (cell->stateReactive() == MergeField::ECellState::Special) {
            taken.push_back(idx);
            continue;
        }
        std::optional<size_t> target;
        for (size_t s = 0; s < potCells.size(); ++s)
            if (potCells[s] && std::find(taken.begin(), taken.end(), potCells[s]->index()) == taken.end()) {
                target = s;
                break;
            }
        // More items than free pot cells: the surplus gets no nudge and no pulse.
        if (!target) continue;
        taken.push_back(potCells[*target]->index());
        // Based on the place in the list, so items skipped above still use up their slot.
        const float delay = static_cast<float>(i) * kItemDelaySeconds;
        const size_t s = *target;
        // Captures the pot cell's index by value; the callback fires again in each round and
        // restarts the pulse at the cell's current screen point.
        _sequence.InsertCallback(delay, [this, s] {
            if (s < _specialCellPulseIndicators.size()) PlayAtPotCell(_specialCellPulseIndicators[s], s);
        });
        MergeScreen::ItemView* view = _fieldView ? _fieldView->Item(idx) : nullptr;
        // The callback is already in the sequence, so the pot cell pulses even when the item has
        // no view to nudge.
        if (!view) continue;
        const platform::Vector3 targetPosition = MergeField::HexCoordinates::ToPosition(potCells[s]->coordinates());
        const platform::Vector3 d = UnitFromTo(view->node().position(), targetPosition);
        const float a = _hintAnimationSettings.direction.x;
        const platform::Vector3 rest = MergeField::HexCoordinates::ToPosition(cell->coordinates());
        platform::scene::Ref<MergeScreen::ItemView> ref(view);
        _sequence.Insert(0, platform::tween::DOPunchPosition(&view->node(), {d.x * a, d.y * a, d.z * a},
                                                             _hintAnimationSettings.duration, _hintAnimationSettings.vibrato, 1)
                                .SetDelay(delay));
        // This tween's kill handler resets position as well as scale, covering the nudge inserted
        // above it. The rest position comes from the item's own cell, and the Ref guards against a
        // view that has gone.
        _sequence.Insert(0, platform::tween::DOPunchScale(&view->node(), _hintScaleAnimationSettings.addScale,
                                                          _hintScaleAnimationSettings.duration,
                                                          _hintScaleAnimationSettings.vibrato, 1)
                                .SetDelay(delay)
                                .OnKill([ref, rest] {
                                    if (MergeScreen::ItemView* alive = ref.get()) {
                                        alive->node().setPosition(rest);
                                        alive->node().setLocalScale(platform::Vector3::One());
                                    }
                                }));
    }
    // Marks pot cells whose item isn't among those the order needs there and which no item was
    // sent to. These effects are started once, outside the sequence, so it is Hide that ends them.
    if (taken.size() < potCells.size())
        for (size_t s = 0; s < potCells.size(); ++s) {
            const MergeField::HexCell* cell = potCells[s];
            if (!cell || !cell->hasItem() || std::find(taken.begin(), taken.end(), cell->index()) != taken.end()) continue;
            if (s < _liberateSpecialCellVfx.size()) PlayAtPotCell(_liberateSpecialCellVfx[s], s);
        }
    // A short rest between rounds, which also keeps a round of callbacks alone from being empty.
    _sequence.AppendInterval(kItemDelaySeconds);
    _sequence.SetLoops(-1).SetLink(&node());
}

void PrepareOrderHint::Hide() {
    // Killed before the effects are stopped, because its callbacks start pulses; in the reverse
    // order one could start again after its Stop.
    if (_sequence.IsActive()) _sequence.Kill(true);
    for (ClickHintEffect* effect : _specialCellPulseIndicators)
        if (effect) effect->Stop();
    for (ClickHintEffect* effect : _liberateSpecialCellVfx)
        if (effect) effect->Stop();
}

void PrepareOrderHint::OnDestroy() {
    // Unlike Hide, this leaves the effects alone and ends just the sequence, whose callbacks hold
    // this.
    if (_sequence.IsActive()) _sequence.Kill(true);
    HintView::OnDestroy();
}

} // namespace Orchardy::Scripts::Orders
