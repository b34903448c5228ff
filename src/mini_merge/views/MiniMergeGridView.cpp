/*
 * Builds the cell views once from the board state and then answers position lookups from a flat
 * array. Construct has to come before Initialize, which sizes the array, adds the shared leaf
 * effect and instantiates a view for each existing cell. World points are turned into hex
 * coordinates, and those into an array index, so both GetCell overloads end in the same bounds
 * checks.
 */
#include "mini_merge/views/MiniMergeGridView.h"

#include "mini_merge/config/MiniMergeEventConfig.h"
#include "mini_merge/model/IReadOnlyMiniMergeFieldState.h"
#include "mini_merge/model/MiniMergeCell.h"
#include "mini_merge/views/MiniMergeCellView.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/TemplateRegistry.h"

namespace Orchardy::Scripts::MiniMerge {

void MiniMergeGridView::Construct(std::shared_ptr<const IReadOnlyMiniMergeFieldState> fieldState,
                                  std::shared_ptr<const MiniMergeEventConfig> config, const platform::scene::TemplateRegistry* templates,
                                  std::shared_ptr<const Core::Utils::ColorPalette> palette) {
    _fieldState = std::move(fieldState);
    _config = std::move(config);
    _templates = templates;
    _palette = std::move(palette);
}

void MiniMergeGridView::Initialize() {
    // Returns before setting the flag when state or config is absent, so a later call can still
    // succeed. Once the flag is set, another call does not build a second set of cells.
    if (_initialized || !_fieldState || !_config) return;
    _initialized = true;
    _cellCount = _fieldState->cellCount();
    // Each slot starts as null, so removed cells, and cells not reached when building stops early,
    // read as null in lookups.
    _cells.assign(static_cast<size_t>(cellTotalCount()), nullptr);
    if (_templates && !_config->cellLeafVfxPrefab.empty()) {
        if (platform::scene::Node* leaves = _templates->Instantiate(_config->cellLeafVfxPrefab, node())) {
            leaves->setPosition({0, 0, 0});
            _cellLeafVfx = leaves->GetComponentInChildren<platform::particles::ParticleSystem>(true);
        }
    }
    if (!_templates || _config->cellViewPrefab.empty()) {
        platform::Log::Error("[MiniMergeGridView] the skin '{}' names no cell view template: the board has no cells on screen",
                             _config->name());
        return;
    }
    for (int index = 0; index < cellTotalCount(); ++index) {
        MiniMergeCell* cell = (*_fieldState)[index];
        // The slot of a removed cell stays empty while the index moves on, which keeps the array
        // aligned with the state's indices.
        if (!cell) continue;
        platform::scene::Node* made = _templates->Instantiate(_config->cellViewPrefab, node());
        MiniMergeCellView* view = made ? made->GetComponent<MiniMergeCellView>() : nullptr;
        if (!view) {
            platform::Log::Error("[MiniMergeGridView] the cell template '{}' has no MiniMergeCellView", _config->cellViewPrefab);
            if (made) platform::scene::Object::Destroy(made);
            // The same template serves each cell, so the loop stops here rather than log the same
            // error again.
            return;
        }
        const platform::Vector3 at = MergeField::HexCoordinates::ToPosition(cell->coordinates());
        // Each index shifts the cell by -0.001 in depth: cell 10 lies at about -0.01.
        made->setLocalPosition({at.x, at.y, static_cast<float>(index) * -0.001f});
        view->Construct(_templates, _palette);
        view->Setup(cell, _cellLeafVfx);
        _cells[static_cast<size_t>(index)] = view;
    }
}

MiniMergeCellView* MiniMergeGridView::GetCell(platform::Vector3 worldPosition) const {
    // Hex coordinates are relative to this node, so the point goes through its inverse transform
    // first; the world depth is dropped.
    const platform::Vector2 local = node().InverseTransformPoint(platform::Vector2{worldPosition.x, worldPosition.y});
    return GetCell(MergeField::HexCoordinates::FromPosition(platform::Vector3(local.x, local.y, 0)));
}

MiniMergeCellView* MiniMergeGridView::GetCell(MergeField::HexCoordinates coordinates) const {
    const int z = coordinates.z();
    if (z < 0 || z >= _cellCount.first) return nullptr;
    // Undoes the slant of the hex axes. For x = 1, z = 3 the row is 1 + 3 / 2 = 2, and with 5 rows
    // per column the index is 3 * 5 + 2 = 17. Negative z has already been rejected, so the integer
    // division rounds down.
    const int row = coordinates.x() + z / 2;
    if (row < 0 || row >= _cellCount.second) return nullptr;
    return _cells[static_cast<size_t>(z * _cellCount.second + row)];
}

} // namespace Orchardy::Scripts::MiniMerge
