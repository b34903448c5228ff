/*
 * Wires the development panel's buttons to the board's service, state and energy store, and shows
 * the energy amount as it changes. Awake finds the child widgets and Construct supplies the
 * objects they act on. Every action tests what it needs first, so a button whose widget or
 * dependency is absent does nothing.
 */
#include "mini_merge/install/MiniMergeDebugOverlay.h"

#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/model/MiniMergeFieldState.h"
#include "mini_merge/service/MiniMergeFieldService.h"

#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "rewards/currency/EnergyStorage.h"

#include <fmt/format.h>

namespace Orchardy::Scripts::MiniMerge {

namespace {

// Null both when the path finds no node and when the node lacks the component, so one test at the
// call covers both.
template <class T>
T* Child(platform::scene::Node& root, const char* path) {
    platform::scene::Node* node = root.Find(path);
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

void MiniMergeDebugOverlay::Awake() {
    _tokens = Child<platform::ui::Text>(node(), "Tokens");
    _itemId = Child<platform::ui::InputField>(node(), "ItemId");
    // Fills in the default only when the template left the field empty, and without raising a
    // change event.
    if (_itemId && _itemId->text().empty()) _itemId->SetTextWithoutNotify(kDefaultItemId);
    if (auto* add = Child<platform::ui::Button>(node(), "AddTokens")) add->onClick().AddListener([this] { AddTokens(); });
    if (auto* reset = Child<platform::ui::Button>(node(), "ResetField")) reset->onClick().AddListener([this] { ResetField(); });
    if (auto* spawn = Child<platform::ui::Button>(node(), "Spawn")) spawn->onClick().AddListener([this] { SpawnItem(); });
    if (auto* unlock = Child<platform::ui::Button>(node(), "UnlockAll")) unlock->onClick().AddListener([this] { UnlockAllCells(); });
}

void MiniMergeDebugOverlay::Construct(std::shared_ptr<MiniMergeFieldService> service, std::shared_ptr<MiniMergeFieldState> state,
                                      std::shared_ptr<Rewards::EnergyStorage> energy) {
    _service = std::move(service);
    _state = std::move(state);
    _energy = std::move(energy);
    // The widget is tested on each update, not once here, because Awake is what sets it. The
    // subscription goes to the collector, as the callback holds a bare `this`.
    if (_energy)
        _energy->amountRx().Subscribe([this](int32_t amount) {
            if (_tokens) _tokens->setText(fmt::format("Tokens: {0}", amount));
        }).AddTo(collector);
}

void MiniMergeDebugOverlay::AddTokens() {
    if (_energy) _energy->AddWithMaxCheck(10);
}

void MiniMergeDebugOverlay::ResetField() {
    if (_service) _service->ClearField(true);
}

bool MiniMergeDebugOverlay::SpawnItem() {
    // False when the service or the id field is absent, as well as when the service refuses the
    // id.
    return _service && _itemId && _service->TrySpawnItem(_itemId->text());
}

void MiniMergeDebugOverlay::UnlockAllCells() {
    if (!_state) return;
    // Null entries in the cell list are skipped; every other cell is set to Open whatever its
    // state was.
    for (const auto& cell : _state->cells())
        if (cell) cell->stateReactive(MergeField::ECellState::Open);
}

} // namespace Orchardy::Scripts::MiniMerge
