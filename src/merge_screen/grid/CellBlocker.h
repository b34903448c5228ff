#pragma once
#include "merge_screen/views/Behaviour2D.h"

#include "platform/render/Sprite.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <array>
#include <string>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::MergeField {
class HexCell;
}

namespace Orchardy::Scripts::MergeScreen {

// The leaves over a blocked or semi-blocked cell and the level-lock overlay
// with the outline of its sector.
//
// Template settings: "rnd" (path of the leaves' renderer, on a node of its
// own), "lvlBlockRnd" (path of the overlay's renderer), "semiBlock" (sprite
// name), "blocks" (sprite names by blocker id, 1-based), "sectorEdges"
// (path of the overlay's six side renderers, in slot order N, Nw, Sw, S,
// Se, Ne: what draws the sector outline from the two flag vectors).
class CellBlocker : public Behaviour2D {
public:
    static constexpr int _LEAF_BURST_MIN = 10;
    static constexpr int _LEAF_BURST_MAX = 15;
    static constexpr const char* kSectorExpand13 = "_SectorExpand_1_3";
    static constexpr const char* kSectorExpand46 = "_SectorExpand_4_6";

    CellBlocker(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);

    void Setup(platform::particles::ParticleSystem* leafExplosion) { _leafExplosion = leafExplosion; }
    void SwitchToSemiBlock(bool isAnimated);
    void SwitchToBlock(int blockerId);
    void SwitchToOpen(bool isAnimated);
    void SwitchLvlBlocker(bool isBlocked, bool isAnimated);
    void SetSectorBorderExpansion(const MergeField::HexCell& cell);
    void PlayLeafExplosion();
    // The start lifetime of the shared leaf particles; 0 without them.
    float leafLifetime() const;

    platform::view::SpriteRenderer* rnd() const { return _rnd; }
    platform::view::SpriteRenderer* lvlBlockRnd() const { return _lvlBlockRnd; }
    // The six flags the overlay was last given (N, Nw, Sw, S, Se, Ne).
    const std::array<int, 6>& sectorSides() const { return _sides; }

protected:
    void Awake() override;
    void OnDestroy() override { _lifetime.Cancel(); }

private:
    void ApplySides();
    task::Task<void> DeactivateAfter(int milliseconds, task::CancellationToken token);

    std::string _rndPath;
    std::string _lvlBlockRndPath;
    std::string _edgesPath;
    platform::render::Sprite _semiBlock;
    std::vector<platform::render::Sprite> _blocks;
    platform::view::SpriteRenderer* _rnd = nullptr;
    platform::view::SpriteRenderer* _lvlBlockRnd = nullptr;
    std::array<platform::view::SpriteRenderer*, 6> _edges{};
    std::array<int, 6> _sides{};
    platform::particles::ParticleSystem* _leafExplosion = nullptr;
    task::CancellationTokenSource _lifetime;
};

} // namespace Orchardy::Scripts::MergeScreen
