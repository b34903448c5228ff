#pragma once
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/views/Behaviour2D.h"

#include "core/utils/ColorPalette.h"
#include "merge_field/ECellState.h"
#include "platform/rx/CompositeDisposable.h"

#include <memory>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
}
namespace platform::view {
class SpriteRenderer;
}

namespace Orchardy::Scripts::MiniMerge {

class MiniMergeCell;
class MiniMergeCellBlocker;

// One hex of the board: its backplate in the position's shade, and the
// leaves of a closed or half-open cell, which burst when the cell opens.
//
// Template settings: "backplate" (path of the hexagon's renderer),
// "blockerPrefab" (template key of the blocker). The grid hands over the
// palette ("d0", "d1", "d2") and the templates before Setup.
class MiniMergeCellView final : public MergeScreen::Behaviour2D, public MergeScreen::IItemCatcher {
public:
    explicit MiniMergeCellView(platform::scene::ComponentSettings& settings);
    ~MiniMergeCellView() override;

    void Construct(const platform::scene::TemplateRegistry* templates, std::shared_ptr<const Core::Utils::ColorPalette> itemStatePalette);
    void Setup(MiniMergeCell* data, platform::particles::ParticleSystem* leafExplosion);

    MiniMergeCell* data() const { return _data; }
    MiniMergeCellBlocker* blocker() const { return _blocker; }
    platform::view::SpriteRenderer* backplate() const { return _backplate; }
    const std::string& colorKey() const { return _colorKey; }

    // "d0", "d1" or "d2" by the cell's position: no two neighbours share one.
    std::string PositionalColorKey() const;

protected:
    void Awake() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    void OnStateChanged(MergeField::ECellState state, bool isAnimated);
    void ChangeCellColor(const std::string& colorKey);
    void SwitchBlocker(bool isAnimated);
    void CreateBlockerIfNone();

    std::string _backplatePath;
    std::string _blockerPrefab;
    const platform::scene::TemplateRegistry* _templates = nullptr;
    std::shared_ptr<const Core::Utils::ColorPalette> _itemStatePalette;
    platform::view::SpriteRenderer* _backplate = nullptr;
    MiniMergeCell* _data = nullptr;
    MiniMergeCellBlocker* _blocker = nullptr;
    platform::particles::ParticleSystem* _leafExplosion = nullptr;
    std::string _colorKey;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::MiniMerge
