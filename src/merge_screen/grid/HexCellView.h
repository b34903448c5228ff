#pragma once
#include "merge_screen/IItemCatcher.h"
#include "merge_screen/views/Behaviour2D.h"

#include "core/utils/ColorPalette.h"
#include "merge_field/ECellState.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
class ViewTemplate;
}
namespace platform::view {
class SpriteRenderer;
}
namespace Orchardy::Scripts::MergeField {
class FieldItem;
class HexCell;

}

namespace Orchardy::Scripts::Orders {
enum class EIngredientMatchState : int32_t;
}

namespace Orchardy::Scripts::MergeScreen {

class CellBlocker;
class SpecialCellView;

// One hex of the field: its backplate shaded by the cell's position or by
// the order-match state of its item, the leaves of a blocked cell and the
// lock of its level sector, and on a pot cell the pot plate.
//
// Template settings: "backplate" (path of the hexagon's renderer),
// "blockerTemplate", "specialCellRndTemplate" (template keys). The palette
// and the templates' registry are given by the grid before `Setup`.
class HexCellView : public Behaviour2D, public IItemCatcher {
public:
    static constexpr const char* kColorB = "_ColorB";

    explicit HexCellView(platform::scene::ComponentSettings& settings);
    ~HexCellView() override;

    void Construct(const platform::scene::TemplateRegistry* templates, std::shared_ptr<const Core::Utils::ColorPalette> palette);
    void Setup(MergeField::HexCell* data, platform::particles::ParticleSystem* leafExplosion);
    void SwitchToActiveSpecialState(bool isActiveSpecialState);

    MergeField::HexCell* data() const { return _data; }
    CellBlocker* blocker() const { return _blocker; }
    SpecialCellView* specialCellRnd() const { return _specialCellRnd; }
    platform::view::SpriteRenderer* backplate() const { return _backplate; }
    // The palette key the backplate shows now.
    const std::string& colorKey() const { return _colorKey; }

    // "d0", "d1" or "d2" for a resting cell at (x, z), such that no two neighbours share one.
    static std::string DefaultColorKey(int x, int z);
    // Shades a backplate with a palette colour (its tint and the shader's "_ColorB").
    static void TintBackplate(platform::view::SpriteRenderer& backplate, const platform::Color& color);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLvlBlockStateChanged(bool isBlocked, bool isAnimated);
    void OnStateChanged(MergeField::ECellState state, bool isAnimated);
    void HandleItemChanged(const std::shared_ptr<MergeField::FieldItem>& item);
    std::string StateToColorKey(Orders::EIngredientMatchState state) const;
    void ChangeCellColor(const std::string& key);
    void SwitchBlocker(bool isAnimated);
    void InstantiateBlockerIfNone();
    bool isOpen() const;

    std::string _backplatePath;
    std::string _blockerTemplateKey;
    std::string _specialTemplateKey;
    const platform::scene::TemplateRegistry* _templates = nullptr;
    std::shared_ptr<const Core::Utils::ColorPalette> _itemStatePalette;
    platform::view::SpriteRenderer* _backplate = nullptr;

    MergeField::HexCell* _data = nullptr;
    rx::Disposable _itemStateSub;
    rx::CompositeDisposable _subscriptions;
    SpecialCellView* _specialCellRnd = nullptr;
    CellBlocker* _blocker = nullptr;
    platform::particles::ParticleSystem* _leafExplosion = nullptr;
    std::string _colorKey;
};

} // namespace Orchardy::Scripts::MergeScreen
