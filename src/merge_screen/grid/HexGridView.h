#pragma once
#include "core/input/EInputGroup.h"
#include "core/utils/ColorPalette.h"
#include "merge_field/model/HexCoordinates.h"
#include "platform/di/IInitializable.h"
#include "platform/math/Vector.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::particles {
class ParticleSystem;
}
namespace platform::scene {
class ComponentSettings;
class TemplateRegistry;
}
namespace Orchardy::Scripts::Core::Audio {
class ISoundService;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Core::Scenes {
class ISceneService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::MergeField {
class HexCell;
class MergeFieldState;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
}

namespace Orchardy::Scripts::MergeScreen {

class HexCellView;
class LvlBlockerView;

// The hexagonal field: one cell view per cell, one level badge per locked
// sector, and the unlock of the sectors the player's level has reached,
// played once per merge-screen start as a game event.
//
// Template settings: "cellCount" [columns, rows], "camera", "canvas",
// "lvlBlockerUnlockVfx", "cellLeafVfx" (paths from this node; the camera's
// path may start at the scene root with "/"), "lvlBlockerTemplate",
// "cellViewTemplate" (template keys).
class HexGridView : public platform::scene::Component, public di::IInitializable {
public:
    static constexpr float _CAM_SHAKE_STRENGTH = 0.05f;
    static constexpr const char* kUnlockSource = "PLayLvlBlockersRemoval";
    static constexpr const char* kUnlockClip = "MergeSectorUnlockClip";

    struct Dependencies {
        std::shared_ptr<MergeField::MergeFieldState> mergeFieldState;
        std::shared_ptr<Core::Scenes::ISceneService> sceneService;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlockerService;
        // Absent: pot plates stay idle.
        std::shared_ptr<Orders::IOrdersService> orderService;
        std::shared_ptr<Core::Audio::ISoundService> soundService;
        // Where the cell, blocker, plate and badge templates are made; its
        // injector gives the badges their collaborators.
        const platform::scene::TemplateRegistry* templates = nullptr;
        std::shared_ptr<const Core::Utils::ColorPalette> palette;
    };

    explicit HexGridView(platform::scene::ComponentSettings& settings);
    ~HexGridView() override;

    void Construct(Dependencies dependencies);
    void Initialize() override;

    // The activator of the field-unlock game event.
    task::Task<void> PLayLvlBlockersRemoval();
    HexCellView* CreateCell(MergeField::HexCell& cell);

    HexCellView* CellAt(int32_t index) const;
    HexCellView* CellAt(MergeField::HexCoordinates coordinates) const;
    HexCellView* CellAtWorldPosition(platform::Vector3 position) const;
    // The cell under a hit of the field's colliders at a world point; null without one.
    HexCellView* CellUnderPoint(platform::Vector2 worldPoint) const;

    std::pair<int32_t, int32_t> cellCount() const { return _cellCount; }
    int32_t cellTotalCount() const { return _cellCount.first * _cellCount.second; }
    const std::map<int32_t, LvlBlockerView*>& sectors() const { return _sectors; }
    platform::particles::ParticleSystem* lvlBlockerUnlockVfx() const { return _lvlBlockerUnlockVfx; }
    bool isUnlockEnqueued() const { return _isUnlockEnqueued; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void EnqueueUnlock();

    std::pair<int32_t, int32_t> _cellCount{7, 9};
    std::string _cameraPath, _canvasPath, _unlockVfxPath, _leafVfxPath;
    std::string _lvlBlockerTemplate, _cellViewTemplate;

    platform::scene::Node* _camera = nullptr;
    platform::scene::Node* _canvas = nullptr;
    platform::particles::ParticleSystem* _lvlBlockerUnlockVfx = nullptr;
    platform::particles::ParticleSystem* _cellLeafVfx = nullptr;

    Dependencies _d;
    std::vector<HexCellView*> _cells;
    std::map<int32_t, LvlBlockerView*> _sectors;
    rx::CompositeDisposable _subscriptions;
    task::CancellationTokenSource _cts;
    bool _initialized = false;
    bool _isUnlockEnqueued = false;
};

} // namespace Orchardy::Scripts::MergeScreen
