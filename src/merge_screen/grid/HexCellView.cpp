/*
 * Keeps one hex in step with its cell in the model. Setup subscribes to the cell's lock, state and
 * item streams, applies the current lock and state without animation, and passes later changes on
 * as animated. State changes switch the CellBlocker and the pot plate, both made from templates
 * when first needed, while item changes only pick a palette key for the backplate. Construct must
 * run before Setup, which already uses the templates and the palette.
 */
#include "merge_screen/grid/HexCellView.h"

#include "merge_screen/grid/CellBlocker.h"
#include "merge_screen/grid/SpecialCellView.h"

#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/EIngredientMatchState.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/view/SpriteRenderer.h"

#include <cstdlib>

namespace Orchardy::Scripts::MergeScreen {

namespace Field = MergeField;
using Orders::EIngredientMatchState;

HexCellView::HexCellView(platform::scene::ComponentSettings& settings)
    : _backplatePath(settings.GetString("backplate", "")), _blockerTemplateKey(settings.GetString("blockerTemplate", "")),
      _specialTemplateKey(settings.GetString("specialCellRndTemplate", "")) {}

HexCellView::~HexCellView() = default;

void HexCellView::Awake() {
    platform::scene::Node* at = _backplatePath.empty() ? &node() : node().Find(_backplatePath);
    _backplate = at ? at->GetComponent<platform::view::SpriteRenderer>() : nullptr;
}

void HexCellView::OnDestroy() {
    // Both hold callbacks that capture this view, so they must end before it does.
    _subscriptions.Dispose();
    _itemStateSub.Dispose();
}

void HexCellView::Construct(const platform::scene::TemplateRegistry* templates,
                            std::shared_ptr<const Core::Utils::ColorPalette> palette) {
    _templates = templates;
    _itemStatePalette = std::move(palette);
}

// For (0, 0) the sum is 2 + 1, giving d0; its neighbours (1, 0) and (0, 1) give d2 and d1. The
// offsets 200 and 100 keep both remainders from going negative while x and z are at least -100.
std::string HexCellView::DefaultColorKey(int x, int z) {
    // C++'s % keeps the dividend's sign, as the rule asks.
    const int digit = (std::abs((2 * x + 200) % 3) + std::abs(z + 100) % 3) % 3;
    return "d" + std::to_string(digit);
}

bool HexCellView::isOpen() const { return _data && Field::ECellStateExtensions::IsOpen(_data->stateReactive()); }

void HexCellView::Setup(Field::HexCell* data, platform::particles::ParticleSystem* leafExplosion) {
    // A repeated Setup drops the old cell's three streams first. The leaf particles are stored
    // before any blocker is made, because a blocker gets them only at its creation.
    _subscriptions.Clear();
    _data = data;
    _leafExplosion = leafExplosion;
    if (!_data) return;
    // Skip(1) drops the value each stream replays on subscribing; the direct calls below apply it
    // unanimated instead.
    _data->isLvlBlockedRx().Skip(1).Subscribe([this](bool blocked) { OnLvlBlockStateChanged(blocked, true); }).AddTo(_subscriptions);
    _data->stateRx().Skip(1).Subscribe([this](Field::ECellState state) { OnStateChanged(state, true); }).AddTo(_subscriptions);
    if (_data->isLvlBlockedReactive() || !isOpen()) InstantiateBlockerIfNone();
    OnLvlBlockStateChanged(_data->isLvlBlockedReactive(), false);
    OnStateChanged(_data->stateReactive(), false);
    // No Skip here: the current item must set the first shade and get its own subscription.
    _data->itemRx().Subscribe([this](const std::shared_ptr<Field::FieldItem>& item) { HandleItemChanged(item); }).AddTo(_subscriptions);
}

void HexCellView::HandleItemChanged(const std::shared_ptr<Field::FieldItem>& item) {
    // Ends the previous item's subscription, or an item that has left the cell could still
    // recolour it.
    _itemStateSub.Dispose();
    if (item) {
        _itemStateSub = item->stateRx().AsObservable().Subscribe([this](EIngredientMatchState state) {
            // Checked when the match state arrives, not on subscribing, so a cell that is not open
            // keeps its shade.
            if (isOpen()) ChangeCellColor(StateToColorKey(state));
        });
        return;
    }
    if (isOpen()) ChangeCellColor(StateToColorKey(EIngredientMatchState::Default));
}

std::string HexCellView::StateToColorKey(EIngredientMatchState state) const {
    switch (state) {
    case EIngredientMatchState::Default: {
        const Field::HexCoordinates c = _data ? _data->coordinates() : Field::HexCoordinates{};
        return DefaultColorKey(c.x(), c.z());
    }
    case EIngredientMatchState::Matched: return "Matched";
    case EIngredientMatchState::Completed: return "Completed";
    case EIngredientMatchState::CraftReady: return "CraftReady";
    }
    return "d0";
}

void HexCellView::ChangeCellColor(const std::string& key) {
    // The key is stored before the lookups, so it changes even when the backplate or the colour is
    // absent.
    _colorKey = key;
    if (!_backplate || !_itemStatePalette) return;
    auto found = _itemStatePalette->colors.find(key);
    if (found == _itemStatePalette->colors.end()) {
        platform::Log::Warning("[HexCellView] the palette has no colour '{}'", key);
        return;
    }
    TintBackplate(*_backplate, found->second);
}

void HexCellView::TintBackplate(platform::view::SpriteRenderer& backplate, const platform::Color& color) {
    backplate.setColor(color);
    // The shader parameter is written component by component and without alpha; only the tint
    // carries that.
    backplate.SetMaterialParam(std::string(kColorB) + ".r", color.r);
    backplate.SetMaterialParam(std::string(kColorB) + ".g", color.g);
    backplate.SetMaterialParam(std::string(kColorB) + ".b", color.b);
}

void HexCellView::OnStateChanged(Field::ECellState state, bool isAnimated) {
    switch (state) {
    case Field::ECellState::Open: SwitchBlocker(isAnimated); break;
    case Field::ECellState::SemiBlocked:
        SwitchBlocker(isAnimated);
        ChangeCellColor("SemiBlocked");
        break;
    case Field::ECellState::Blocked:
        // The plate is only hidden, so a return to Special reuses it instead of making another.
        if (_specialCellRnd) _specialCellRnd->node().SetActive(false);
        SwitchBlocker(false);
        break;
    case Field::ECellState::Special:
        SwitchBlocker(isAnimated);
        if (!_specialCellRnd && _templates && !_specialTemplateKey.empty()) {
            platform::scene::Node* plate = _templates->Instantiate(_specialTemplateKey, node());
            _specialCellRnd = plate ? plate->GetComponent<SpecialCellView>() : nullptr;
        }
        if (_specialCellRnd) _specialCellRnd->node().SetActive(true);
        break;
    default: break;
    }
    // A cell that opens takes the shade of what it holds.
    if (isOpen() && _data) HandleItemChanged(_data->itemReactive());
}

// Reads the state from the cell, so it needs a cell that is set and whose state is already
// updated.
void HexCellView::SwitchBlocker(bool isAnimated) {
    if (isOpen()) {
        if (!_blocker) return;
        if (isAnimated) {
            _blocker->SwitchToOpen(true);
            return;
        }
        // Opening without animation removes the blocker entirely; clearing the pointer lets
        // InstantiateBlockerIfNone build a new one if the cell closes again.
        platform::scene::Object::Destroy(&_blocker->node());
        _blocker = nullptr;
        return;
    }
    InstantiateBlockerIfNone();
    if (!_blocker) return;
    if (_data->stateReactive() == Field::ECellState::SemiBlocked) _blocker->SwitchToSemiBlock(isAnimated);
    else if (_data->stateReactive() == Field::ECellState::Blocked) _blocker->SwitchToBlock(_data->blockerId());
}

void HexCellView::InstantiateBlockerIfNone() {
    if (_blocker || !_templates || _blockerTemplateKey.empty()) return;
    platform::scene::Node* made = _templates->Instantiate(_blockerTemplateKey, node());
    _blocker = made ? made->GetComponent<CellBlocker>() : nullptr;
    if (!_blocker) {
        platform::Log::Error("[HexCellView] the blocker template '{}' has no CellBlocker", _blockerTemplateKey);
        return;
    }
    made->setLocalPosition({0, 0, 0});
    _blocker->Setup(_leafExplosion);
    // The outline is worked out once per blocker, from the level locks the neighbours have at this
    // moment.
    if (_data) _blocker->SetSectorBorderExpansion(*_data);
}

void HexCellView::OnLvlBlockStateChanged(bool isBlocked, bool isAnimated) {
    // Only locking makes a blocker; unlocking a cell without one has nothing to lift.
    if (isBlocked) InstantiateBlockerIfNone();
    if (_blocker) _blocker->SwitchLvlBlocker(isBlocked, isAnimated);
}

void HexCellView::SwitchToActiveSpecialState(bool isActiveSpecialState) {
    if (_specialCellRnd) _specialCellRnd->SwitchToActiveState(isActiveSpecialState);
}

} // namespace Orchardy::Scripts::MergeScreen
