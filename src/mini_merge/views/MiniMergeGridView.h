#pragma once
#include "core/utils/ColorPalette.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class TemplateRegistry;
}

namespace Orchardy::Scripts::MiniMerge {

class IReadOnlyMiniMergeFieldState;
class MiniMergeCellView;
class MiniMergeEventConfig;

// Lays out one cell view per existing cell of the board (later cells draw
// in front) and finds them by index, hex position or world point. The
// container initialises it before the field view starts.
class MiniMergeGridView final : public platform::scene::Component, public di::IInitializable {
public:
    using Interfaces = di::Interfaces<di::IInitializable>;

    void Construct(std::shared_ptr<const IReadOnlyMiniMergeFieldState> fieldState, std::shared_ptr<const MiniMergeEventConfig> config,
                   const platform::scene::TemplateRegistry* templates, std::shared_ptr<const Core::Utils::ColorPalette> palette);
    void Initialize() override;

    std::pair<int, int> cellCount() const { return _cellCount; }
    int cellTotalCount() const { return _cellCount.first * _cellCount.second; }
    const std::vector<MiniMergeCellView*>& cells() const { return _cells; }
    platform::particles::ParticleSystem* cellLeafVfx() const { return _cellLeafVfx; }

    // Null outside the grid or at a removed cell.
    MiniMergeCellView* GetCell(platform::Vector3 worldPosition) const;
    MiniMergeCellView* GetCell(MergeField::HexCoordinates coordinates) const;
    // Callers pass positions inside the grid.
    MiniMergeCellView* Item(int column, int row) const { return _cells[static_cast<size_t>(column * _cellCount.second + row)]; }
    MiniMergeCellView* Item(int index) const { return _cells[static_cast<size_t>(index)]; }

private:
    std::shared_ptr<const IReadOnlyMiniMergeFieldState> _fieldState;
    std::shared_ptr<const MiniMergeEventConfig> _config;
    const platform::scene::TemplateRegistry* _templates = nullptr;
    std::shared_ptr<const Core::Utils::ColorPalette> _palette;
    std::pair<int, int> _cellCount{0, 0};
    std::vector<MiniMergeCellView*> _cells;
    platform::particles::ParticleSystem* _cellLeafVfx = nullptr;
    bool _initialized = false;
};

} // namespace Orchardy::Scripts::MiniMerge
