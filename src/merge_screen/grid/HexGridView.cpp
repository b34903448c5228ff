/*
 * Builds the views of the whole field and opens the level sectors that are due. Initialize creates
 * a HexCellView for each cell and a badge for each sector not yet open; if a sector waits to be
 * unblocked, one unlock event is queued once the merge screen's container is ready. That event
 * runs PLayLvlBlockersRemoval, a coroutine that changes the cells in the model, and the cell views
 * follow through their own subscriptions. Construct has to come before Initialize, and OnDestroy
 * cancels the token that ends the coroutine's waits. The CellAt lookups turn coordinates or points
 * into slots of one array laid out column by column.
 */
#include "merge_screen/grid/HexGridView.h"

#include "merge_screen/grid/HexCellView.h"
#include "merge_screen/views/LvlBlockerView.h"

#include "core/audio/ISoundService.h"
#include "core/input/EInputGroupState.h"
#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/ISceneService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/model/ECellStateExtensions.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/MergeFieldState.h"
#include "orders/IOrdersService.h"
#include "platform/core/Log.h"
#include "platform/input/Physics2D.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"

#include <nlohmann/json.hpp>

namespace Orchardy::Scripts::MergeScreen {

namespace Field = MergeField;
namespace Input = Core::Input;
namespace Scenes = Core::Scenes;

namespace {

// An empty path gives null, not the starting node. In a scene, a leading slash searches from the
// scene itself, so "/A/B" is looked up there as "A/B"; other paths start at the given node.
platform::scene::Node* NodeAt(platform::scene::Node& from, const std::string& path) {
    if (path.empty()) return nullptr;
    if (path.front() == '/' && from.scene()) return from.scene()->Find(std::string_view(path).substr(1));
    return from.Find(path);
}

// An unloading merge screen counts as left. Without a scene service the answer is false, so the
// unlock then stops before it opens anything.
bool IsOnMergeScreen(const Scenes::ISceneService* scenes) {
    if (!scenes) return false;
    const Scenes::SceneContext context = scenes->currentScene().Value();
    return context.sceneName == Scenes::SceneName::MergeScreenScene && context.state != Scenes::ESceneState::Unloading;
}

// False when the wait was cancelled: the grid that started it is gone.
task::Task<bool> WaitWhileAlive(int milliseconds, task::CancellationToken token) {
    try {
        co_await task::Delay(milliseconds, token);
    } catch (const task::OperationCanceledException&) {
        co_return false;
    }
    co_return true;
}

// Input stays off for the whole unlock and comes back on however it ends:
// finished, stopped early, or cut short with the scene.
class LockedInput {
public:
    // Both groups are switched under one source name, and the destructor enables them under the
    // same one. The shared pointer keeps the service alive for that even when the grid is gone.
    explicit LockedInput(std::shared_ptr<Input::IInteractionBlockerService> blocker) : _blocker(std::move(blocker)) {
        if (!_blocker) return;
        _blocker->SetInputGroupState(Input::EInputGroup::Ui, Input::EInputGroupState::Disabled, HexGridView::kUnlockSource);
        _blocker->SetInputGroupState(Input::EInputGroup::NonUi, Input::EInputGroupState::Disabled, HexGridView::kUnlockSource);
    }
    ~LockedInput() {
        if (!_blocker) return;
        _blocker->SetInputGroupState(Input::EInputGroup::Ui, Input::EInputGroupState::Enabled, HexGridView::kUnlockSource);
        _blocker->SetInputGroupState(Input::EInputGroup::NonUi, Input::EInputGroupState::Enabled, HexGridView::kUnlockSource);
    }
    LockedInput(const LockedInput&) = delete;
    LockedInput& operator=(const LockedInput&) = delete;

private:
    std::shared_ptr<Input::IInteractionBlockerService> _blocker;
};

task::Task<void> RunUnlockIfAlive(HexGridView* grid, task::CancellationToken alive) {
    // The token is checked before the grid pointer is followed. Both are parameters, so the
    // coroutine keeps its own copies once the queued lambda is gone.
    if (alive.IsCancellationRequested()) co_return;
    co_await grid->PLayLvlBlockersRemoval();
}

} // namespace

HexGridView::HexGridView(platform::scene::ComponentSettings& settings)
    : _cameraPath(settings.GetString("camera", "")), _canvasPath(settings.GetString("canvas", "")),
      _unlockVfxPath(settings.GetString("lvlBlockerUnlockVfx", "")), _leafVfxPath(settings.GetString("cellLeafVfx", "")),
      _lvlBlockerTemplate(settings.GetString("lvlBlockerTemplate", "")),
      _cellViewTemplate(settings.GetString("cellViewTemplate", "")) {
    // Columns come first and rows second: the default is 7 columns of 9 cells. Fractions are cut
    // off.
    const platform::Vector2 count = settings.GetVector2("cellCount", {7, 9});
    _cellCount = {static_cast<int32_t>(count.x), static_cast<int32_t>(count.y)};
}

HexGridView::~HexGridView() = default;

void HexGridView::Awake() {
    _canvas = NodeAt(node(), _canvasPath);
    if (auto* vfx = NodeAt(node(), _unlockVfxPath)) _lvlBlockerUnlockVfx = vfx->GetComponent<platform::particles::ParticleSystem>();
    if (auto* vfx = NodeAt(node(), _leafVfxPath)) _cellLeafVfx = vfx->GetComponent<platform::particles::ParticleSystem>();
}

void HexGridView::OnDestroy() {
    // Unsubscribing stops a new unlock from being queued, and the cancel then ends the waits of
    // one already running.
    _subscriptions.Dispose();
    _cts.Cancel();
}

void HexGridView::Construct(Dependencies dependencies) { _d = std::move(dependencies); }

void HexGridView::Initialize() {
    // A call without a field state leaves the flag unset, so Initialize can be called again once
    // Construct has supplied one.
    if (_initialized || !_d.mergeFieldState) return;
    _initialized = true;
    // The camera is placed by the scene after the grid wakes; it is looked up when it shakes.
    Field::MergeFieldState& state = *_d.mergeFieldState;
    // The lookups index the field's own slots; a template sized for another field would find the wrong cells.
    if (state.cellCount() != _cellCount) {
        platform::Log::Warning("[HexGridView] the grid is set for {}x{} cells, the field has {}x{}; the field's size is used",
                               _cellCount.first, _cellCount.second, state.cellCount().first, state.cellCount().second);
        _cellCount = state.cellCount();
    }
    // Slots start as null and stay so where a cell is missing or its view could not be made, so
    // users of the lookups must expect null.
    _cells.assign(static_cast<size_t>(std::max(0, state.cellTotalCount())), nullptr);
    for (const auto& cell : state.cells()) {
        if (!cell) continue;
        HexCellView* view = CreateCell(*cell);
        // A negative index becomes a huge number in the cast, so this one comparison rejects both
        // ends.
        if (static_cast<size_t>(cell->index()) < _cells.size()) _cells[cell->index()] = view;
        if (view && cell->stateReactive() == Field::ECellState::Special && _d.orderService) {
            // Order id 0 counts as a prepared order: 0 or more activates the plate, a negative id
            // turns it off.
            _d.orderService->preparedMatchedOrderRx()
                .AsObservable()
                .Subscribe([view](int32_t orderId) { view->SwitchToActiveSpecialState(orderId >= 0); })
                .AddTo(_subscriptions);
        }
    }

    bool anyToUnblock = false;
    for (const auto& [level, sector] : state.cellLvlBlockerSectors()) {
        if (sector.state == Field::ESectorState::Open || sector.cellIndices.empty()) continue;
        platform::scene::Node* parent = _canvas ? _canvas : &node();
        platform::scene::Node* badgeNode =
            _d.templates && !_lvlBlockerTemplate.empty() ? _d.templates->Instantiate(_lvlBlockerTemplate, *parent) : nullptr;
        auto* badge = badgeNode ? badgeNode->GetComponent<LvlBlockerView>() : nullptr;
        if (!badge) {
            platform::Log::Error("[HexGridView] the badge template '{}' has no LvlBlockerView", _lvlBlockerTemplate);
        } else {
            badgeNode->setPosition(sector.anchorPosition);
            badge->Setup("LV." + std::to_string(level));
            _sectors[level] = badge;
        }
        // Decided apart from the badge, so a sector whose badge could not be made is still
        // unlocked.
        if (sector.state == Field::ESectorState::ToUnblock) anyToUnblock = true;
    }
    // One event is enough for all sectors, as the routine walks through each one that waits.
    if (anyToUnblock) EnqueueUnlock();
}

void HexGridView::EnqueueUnlock() {
    if (!_d.sceneService || !_d.gameEventsOrchestrator) {
        platform::Log::Warning("[HexGridView] no scene service or game-events queue; reached sectors open at a later start");
        return;
    }
    // First lets a single match through, so reaching that scene state again does not queue the
    // unlock twice.
    _d.sceneService->currentScene()
        .AsObservable()
        .Where([](const Scenes::SceneContext& c) {
            return c.sceneName == Scenes::SceneName::MergeScreenScene && c.state == Scenes::ESceneState::ContainerInitialized;
        })
        .First()
        .Subscribe([this](const Scenes::SceneContext&) {
            _isUnlockEnqueued = true;
            // The queue may reach the event after the screen has gone; then there is nothing to open.
            _d.gameEventsOrchestrator->EnqueueEvent(Flow::Events::EGameEventType::FieldUnlock,
                                                    [this, alive = _cts.Token()] { return RunUnlockIfAlive(this, alive); }, -1);
        })
        .AddTo(_subscriptions);
}

task::Task<void> HexGridView::PLayLvlBlockersRemoval() {
    // Everything the routine needs once it has waited is held here, not read
    // from the grid, which may be gone by then with its scene.
    const std::shared_ptr<Field::MergeFieldState> state = _d.mergeFieldState;
    const std::shared_ptr<Scenes::ISceneService> scenes = _d.sceneService;
    const std::shared_ptr<Core::Audio::ISoundService> sound = _d.soundService;
    const task::CancellationToken alive = _cts.Token();
    LockedInput locked(_d.interactionBlockerService);

    if (_lvlBlockerUnlockVfx) _lvlBlockerUnlockVfx->node().SetActive(true);
    // Taken before the first wait, so a routine that began on another screen stops even if the
    // merge screen appears during those 50 ms.
    const bool startedOnMergeScreen = IsOnMergeScreen(scenes.get());
    if (!co_await WaitWhileAlive(50, alive) || !startedOnMergeScreen || !IsOnMergeScreen(scenes.get()) || !state) co_return;

    for (auto& [level, sector] : state->cellLvlBlockerSectors()) {
        if (sector.state != Field::ESectorState::ToUnblock) continue;
        if (sound) sound->Play(kUnlockClip);
        if (platform::scene::Node* camera = NodeAt(node(), _cameraPath))
            platform::tween::DOShakePosition(camera, 0.5f, {_CAM_SHAKE_STRENGTH, _CAM_SHAKE_STRENGTH, 0}, 15, 90, true)
                .SetLink(camera);
        if (auto badge = _sectors.find(level); badge != _sectors.end()) {
            if (_lvlBlockerUnlockVfx) {
                _lvlBlockerUnlockVfx->node().setPosition(badge->second->node().position());
                _lvlBlockerUnlockVfx->Play();
            }
            badge->second->node().SetActive(false);
        }
        // A sector of 5 cells takes at least 400 + 5 * 70 = 750 ms, so with the 50 ms from above a
        // second sector starts about 800 ms in.
        if (!co_await WaitWhileAlive(400, alive) || !IsOnMergeScreen(scenes.get())) co_return;
        // The copy keeps the loop below valid across its waits even if the sector's own list
        // changes meanwhile.
        const std::vector<int32_t> indices = sector.cellIndices;
        for (int32_t index : indices) {
            if (!co_await WaitWhileAlive(70, alive) || !IsOnMergeScreen(scenes.get())) co_return;
            Field::HexCell* cell = (*state)[index];
            if (!cell) continue;
            // The lock is lifted from each cell, but only one with an open neighbour also becomes
            // semi-blocked; the others keep the state they had.
            cell->isLvlBlockedReactive(false);
            bool besideOpenGround = false;
            for (int slot = 0; slot < 6; ++slot) {
                const Field::HexCell* neighbor = (*cell)[static_cast<Field::HexDirection>(slot)];
                if (neighbor && Field::ECellStateExtensions::IsOpen(neighbor->stateReactive())) besideOpenGround = true;
            }
            if (besideOpenGround) cell->stateReactive(Field::ECellState::SemiBlocked);
        }
    }
}

HexCellView* HexGridView::CreateCell(Field::HexCell& cell) {
    if (!_d.templates || _cellViewTemplate.empty()) return nullptr;
    platform::scene::Node* made = _d.templates->Instantiate(_cellViewTemplate, node());
    auto* view = made ? made->GetComponent<HexCellView>() : nullptr;
    if (!view) {
        platform::Log::Error("[HexGridView] the cell template '{}' has no HexCellView", _cellViewTemplate);
        return nullptr;
    }
    const platform::Vector3 at = Field::HexCoordinates::ToPosition(cell.coordinates());
    made->setName("Cell" + std::to_string(cell.index()));
    // The depth differs by 0.001 per index, so index 12 lies at -0.012 and cells with different
    // indices do not share a plane.
    made->setPosition({at.x, at.y, -0.001f * static_cast<float>(cell.index())});
    made->setLocalRotation(0);
    // Setup shades the backplate and may make a blocker at once, so the palette and the templates
    // have to be there first.
    view->Construct(_d.templates, _d.palette);
    view->Setup(&cell, _cellLeafVfx);
    return view;
}

HexCellView* HexGridView::CellAt(int32_t index) const {
    return index >= 0 && static_cast<size_t>(index) < _cells.size() ? _cells[index] : nullptr;
}

HexCellView* HexGridView::CellAt(Field::HexCoordinates coordinates) const {
    const int32_t column = coordinates.z();
    // Undoes the slant of the hex axes: x = 2, z = 3 gives row 2 + 1 = 3 and, with 9 rows, index 3
    // * 9 + 3 = 30. A negative z fails the column check, so the rounding of z / 2 does not matter
    // there.
    const int32_t row = coordinates.x() + coordinates.z() / 2;
    // Both ranges are checked before the index is formed, or row 9 of column 0 would land on index
    // 9, the first cell of column 1.
    if (column < 0 || column >= _cellCount.first || row < 0 || row >= _cellCount.second) return nullptr;
    return CellAt(column * _cellCount.second + row);
}

HexCellView* HexGridView::CellAtWorldPosition(platform::Vector3 position) const {
    const platform::Vector2 local = node().InverseTransformPoint({position.x, position.y});
    return CellAt(Field::HexCoordinates::FromPosition({local.x, local.y, 0}));
}

HexCellView* HexGridView::CellUnderPoint(platform::Vector2 worldPoint) const {
    // The hit only tells that something lies under the point. The cell is then worked out from the
    // position, so the result can still be null for a hit beyond the field.
    const platform::input::RaycastHit2D hit = platform::input::Physics2D(node().world()).Raycast(worldPoint, {0, 0});
    if (!hit) return nullptr;
    return CellAtWorldPosition({hit.point.x, hit.point.y, 0});
}

} // namespace Orchardy::Scripts::MergeScreen
