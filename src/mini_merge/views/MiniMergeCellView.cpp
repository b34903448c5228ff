/*
 * Keeps a board cell's backplate colour and its blocker in step with the state of the model cell
 * it is bound to. Setup binds the cell, applies its current state without animation and then
 * follows later changes with animation. Each change first switches the blocker and then tints the
 * backplate. Construct has to come before Setup, because without templates no blocker is made and
 * without a palette no tint is applied.
 */
#include "mini_merge/views/MiniMergeCellView.h"

#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/views/MiniMergeCellBlocker.h"

#include "merge_field/model/ECellStateExtensions.h"
#include "merge_screen/grid/HexCellView.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/view/SpriteRenderer.h"

namespace Orchardy::Scripts::MiniMerge {

using MergeField::ECellState;

MiniMergeCellView::MiniMergeCellView(platform::scene::ComponentSettings& settings)
    : _backplatePath(settings.GetString("backplate", "")), _blockerPrefab(settings.GetString("blockerPrefab", "")) {}

MiniMergeCellView::~MiniMergeCellView() = default;

void MiniMergeCellView::Awake() {
    platform::scene::Node* at = _backplatePath.empty() ? &node() : node().Find(_backplatePath);
    _backplate = at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

void MiniMergeCellView::Construct(const platform::scene::TemplateRegistry* templates,
                                  std::shared_ptr<const Core::Utils::ColorPalette> itemStatePalette) {
    _templates = templates;
    _itemStatePalette = std::move(itemStatePalette);
}

void MiniMergeCellView::Setup(MiniMergeCell* data, platform::particles::ParticleSystem* leafExplosion) {
    // Dropped before _data changes, so that a callback left from the former cell cannot run
    // against the new one. A null cell leaves the view unbound and deaf to changes.
    _subscriptions.Clear();
    _data = data;
    _leafExplosion = leafExplosion;
    if (!_data) return;
    // The first value is skipped because the current state is applied by hand below, unanimated;
    // otherwise a cell that is merely being shown would play its opening.
    _data->stateRx().Skip(1).Subscribe([this](ECellState state) { OnStateChanged(state, true); }).AddTo(_subscriptions);
    if (!MergeField::ECellStateExtensions::IsOpen(_data->stateReactive())) CreateBlockerIfNone();
    OnStateChanged(_data->stateReactive(), false);
}

std::string MiniMergeCellView::PositionalColorKey() const {
    const MergeField::HexCoordinates c = _data ? _data->coordinates() : MergeField::HexCoordinates{};
    return MergeScreen::HexCellView::DefaultColorKey(c.x(), c.z());
}

// A change into Blocked is never animated and keeps the colour the cell had.
void MiniMergeCellView::OnStateChanged(ECellState state, bool isAnimated) {
    SwitchBlocker(isAnimated && state != ECellState::Blocked);
    if (state != ECellState::Blocked) ChangeCellColor(PositionalColorKey());
}

void MiniMergeCellView::ChangeCellColor(const std::string& colorKey) {
    // Recorded before the checks, so colorKey() tells the wanted shade even when there is nothing
    // to tint or the palette lacks it.
    _colorKey = colorKey;
    if (!_backplate || !_itemStatePalette) return;
    const auto found = _itemStatePalette->colors.find(colorKey);
    if (found == _itemStatePalette->colors.end()) {
        platform::Log::Warning("[MiniMergeCellView] the palette has no colour '{}'", colorKey);
        return;
    }
    MergeScreen::HexCellView::TintBackplate(*_backplate, found->second);
}

void MiniMergeCellView::SwitchBlocker(bool isAnimated) {
    const ECellState state = _data->stateReactive();
    if (MergeField::ECellStateExtensions::IsOpen(state)) {
        if (!_blocker) return;
        if (isAnimated) {
            _blocker->SwitchToOpen(true);
            return;
        }
        // Without animation there is no burst to wait for, so the node goes at once. The pointer
        // is cleared so that a later closed state makes a new blocker.
        platform::scene::Object::Destroy(&_blocker->node());
        _blocker = nullptr;
        return;
    }
    CreateBlockerIfNone();
    // Creation can come to nothing, for instance with an empty template key; the cell then simply
    // shows no leaves.
    if (!_blocker) return;
    if (state == ECellState::SemiBlocked) _blocker->SwitchToSemiBlock(isAnimated);
    else if (state == ECellState::Blocked) _blocker->SwitchToBlock(_data->blockerId());
}

void MiniMergeCellView::CreateBlockerIfNone() {
    if (_blocker || !_templates || _blockerPrefab.empty()) return;
    platform::scene::Node* made = _templates->Instantiate(_blockerPrefab, node());
    _blocker = made ? made->GetComponent<MiniMergeCellBlocker>() : nullptr;
    if (!_blocker) {
        platform::Log::Error("[MiniMergeCellView] the blocker template '{}' has no MiniMergeCellBlocker", _blockerPrefab);
        return;
    }
    made->setLocalPosition({0, 0, 0});
    _blocker->Setup(_leafExplosion);
}

} // namespace Orchardy::Scripts::MiniMerge
