/*
 * Runs the tower scene: it connects rooms, camera, touch input and panels, then plays what the
 * tower service, the messenger and long presses ask for. Setup fills the room dictionary and makes
 * the subscriptions, so it has to come before any request. The style, cleanup, unlock and story
 * flows are coroutines that hide the display, frame a room or cluster, play the change and give
 * the display back. Each of them keeps a FlowGuard with a record of what it took, for the case
 * that it ends early. The style and cleanup flows also share one remembered camera position and
 * one closing routine.
 */
#include "tower/view/TowerView.h"

#include "tower/camera/TowerCameraController.h"
#include "tower/characters/TowerCharactersView.h"
#include "tower/clusters/ChooseTowerStyleProgressBar.h"
#include "tower/clusters/RoomClusterView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/input/TowerInteraction.h"
#include "tower/input/TowerOnTapVfx.h"
#include "tower/model/ITowerService.h"
#include "tower/model/TowerStateData.h"
#include "tower/rooms/TowerRoomView.h"
#include "tower/ui/ChooseTowerStyleView.h"
#include "tower/ui/NavigateBackMarker.h"
#include "tower/view/ITowerScreen.h"

#include "core/input/IInteractionBlockerService.h"
#include "story/messenger/IStoryMessengerService.h"
#include "story/messenger/views/StoryMessengerWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/Camera.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Orchardy::Scripts::Tower {

using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;
using Story::Messenger::StoryRequest;

namespace {

constexpr float kSizeEpsilon = 1e-5f;

platform::Vector2 Flat(platform::Vector3 v) { return {v.x, v.y}; }

// One axis longer than the threshold is enough, so a flat sprite with no depth passes. A collapsed
// box fails, and the callers then keep framing the whole room instead of zooming in on a point.
bool HasSize(const platform::Bounds& bounds) {
    const platform::Vector3 size = bounds.size();
    return std::abs(size.x) > kSizeEpsilon || std::abs(size.y) > kSizeEpsilon || std::abs(size.z) > kSizeEpsilon;
}

// Drops the depth and keeps the lower-left corner as the origin: a box with minimum (1, 2) and
// size (4, 3) becomes the rectangle 1, 2, 4, 3.
platform::Rect FlatRect(const platform::Bounds& bounds) {
    const platform::Vector3 lo = bounds.min();
    const platform::Vector3 size = bounds.size();
    return {lo.x, lo.y, size.x, size.y};
}

// Grows or shrinks the rectangle without moving its middle. The rectangle 0, 0, 10, 20 with factor
// 1.2 keeps its centre (5, 10) and becomes -1, -2, 12, 24.
platform::Rect ScaledAboutCentre(const platform::Rect& rect, float factor) {
    const platform::Vector2 centre = rect.center();
    const float w = rect.width * factor, h = rect.height * factor;
    return {centre.x - w / 2, centre.y - h / 2, w, h};
}

std::string Joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
    return text;
}

// The type held by an exception pointer can only be seen by throwing it again. A null pointer is
// not a cancellation, so a restore without an exception is logged as a failure rather than an
// interruption.
bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const task::OperationCanceledException&) {
        return true;
    } catch (const task::detail::OwnerEnded&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

// What a flow took from the tower while it ran. A flow that ends early
// (its scene unloads, or one of its steps throws) hands it back here, so the
// player is never left with a hidden display, a faded window canvas or dead
// input. The requester is not called back: its room or cluster did not change.
struct TowerView::FlowGuard {
    FlowGuard(TowerView* owner, std::string name) : view(owner), alive(owner), flow(std::move(name)) {}

    TowerView* view;
    // Tells whether the view still exists when Restore runs; the characters, marker, display and
    // tower input are touched only if it does.
    platform::scene::Ref<TowerView> alive;
    std::string flow;
    // The source under which the Ui input group was disabled. Empty means this flow holds no
    // block, and Restore leaves the group alone.
    std::string uiGroupSource;
    bool windowCanvasHidden = false;
    // Covers the characters and the display together, as HideOtherThings hides both; uiHidden
    // stands for the display alone, which is what the room unlock hides.
    bool othersHidden = false;
    bool uiHidden = false;
    bool interactionDisabled = false;
    bool markerActive = false;

    void Restore(const std::exception_ptr& error) const {
        // The input group and the window canvas are used beyond this view, so they are given back
        // even when the view is on its way out.
        if (!uiGroupSource.empty() && view->_interactionBlockerService)
            view->_interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, uiGroupSource);
        if (windowCanvasHidden) view->ShowWindowCanvasBack();
        // A view being destroyed takes its display and input with it.
        if (alive && !view->lifetimeToken().IsCancellationRequested()) RestoreOwnParts();
        if (IsCancellation(error)) platform::Log::Warning("[Tower] {} interrupted; the tower's display and input are back", flow);
        else platform::Log::Error("[Tower] {} failed; the tower's display and input are back", flow);
    }

private:
    void RestoreOwnParts() const {
        if (markerActive && view->_navigateBackMarker) view->_navigateBackMarker->Deactivate();
        if (othersHidden && view->_charactersView) view->_charactersView->Show();
        // Started without waiting, because the flows call Restore from a catch block, where
        // co_await is not allowed. ForgetWithReport takes over the task and its errors.
        if ((othersHidden || uiHidden) && view->_towerScreen)
            Core::DebugExtension::ForgetWithReport(view->_towerScreen->ShowUi(view->lifetimeToken()));
        // The action blocks are lifted as well as the component enabled: an unlock that stops
        // while waiting for the wall tap has blocked every action but Select.
        if (interactionDisabled && view->_towerInteraction) {
            view->_towerInteraction->UnblockAllActions();
            view->_towerInteraction->setEnabled(true);
        }
    }
};

TowerView::TowerView(platform::scene::ComponentSettings& settings)
    : _firstRoomId(settings.GetString("firstRoom", "")),
      _finalRoomId(settings.GetString("finalRoom", "")),
      _finalRoomVfxPath(settings.GetString("finalRoomVfx", "")) {
    if (const nlohmann::json* raw = settings.GetRaw("towerBounds")) {
        // The size is checked before the elements are read, and a malformed value keeps the
        // default bounds and is noted as a settings problem. For example, [-5, 0, 10, 40] covers x
        // from -5 to 5 and y from 0 to 40.
        if (raw->is_array() && raw->size() == 4 && std::all_of(raw->begin(), raw->end(), [](auto& v) { return v.is_number(); }))
            _towerBounds = {(*raw)[0].get<float>(), (*raw)[1].get<float>(), (*raw)[2].get<float>(), (*raw)[3].get<float>()};
        else settings.AddProblem("towerBounds", "expected [xMin, yMin, width, height]");
    }
}

void TowerView::Awake() {
    InnerView::Awake();
    // The scene's objects sit beside the view, under the tower's root.
    platform::scene::Node* root = node().parent() ? node().parent() : &node();
    // Each lookup fills only what is still unset, so a reference assigned before Awake is kept.
    if (_towerRoomViews.empty()) _towerRoomViews = root->GetComponentsInChildren<TowerRoomView>(true);
    if (!_cameraController) _cameraController = root->GetComponentInChildren<TowerCameraController>(true);
    if (!_towerInteraction) _towerInteraction = root->GetComponentInChildren<TowerInteraction>(true);
    if (!_towerOnTapVfx) _towerOnTapVfx = root->GetComponentInChildren<TowerOnTapVfx>(true);
    if (!_charactersView) _charactersView = root->GetComponentInChildren<TowerCharactersView>(true);
    if (!towerClusterFxAnimator) towerClusterFxAnimator = root->GetComponentInChildren<TowerClusterFxAnimator>(true);
    for (TowerRoomView* room : _towerRoomViews) {
        // The first room in the list with a matching id wins; later ones with the same id are
        // passed over.
        if (!_firstRoomView && room->towerRoomId == _firstRoomId) _firstRoomView = room;
        if (!_finalRoomView && room->towerRoomId == _finalRoomId) _finalRoomView = room;
    }
    if (!_finalRoomVfx && !_finalRoomVfxPath.empty())
        if (platform::scene::Node* vfx = root->Find(_finalRoomVfxPath))
            _finalRoomVfx = vfx->GetComponent<platform::particles::ParticleSystem>();
}

void TowerView::OnDestroy() {
    // Once the choice panel is open, the style coroutine has finished and its guard is gone. This
    // flag is then the only record that the window canvas is still hidden, so it is checked here
    // before the view goes.
    if (_isChoicePending) {
        _isChoicePending = false;
        ShowWindowCanvasBack();
        platform::Log::Warning("[Tower] the tower was left during a style choice; the window canvas is back");
    }
    InnerView::OnDestroy();
}

void TowerView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    // Optional here: the tower (no resources folder).
    Construct(resolver.TryResolve<ITowerService>(), resolver.Resolve<Core::Input::IInteractionBlockerService>(),
              resolver.Resolve<Story::Messenger::IStoryMessengerService>());
}

void TowerView::Construct(std::shared_ptr<ITowerService> towerService,
                          std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlockerService,
                          std::shared_ptr<Story::Messenger::IStoryMessengerService> storyMessengerService) {
    _towerService = std::move(towerService);
    _interactionBlockerService = std::move(interactionBlockerService);
    _storyMessengerService = std::move(storyMessengerService);
}

// ---- set-up ----

void TowerView::Setup() {
    InnerView::Setup();
    SetupDdolInstancesCache();
    // Comes before the characters' set-up, which is handed the dictionary that this call fills.
    TowerRoomView* candidate = SetupRooms();
    if (_charactersView)
        _charactersView->Setup(TowerCharactersViewData(_towerRoomsDic,
                                                       _towerScreen ? _towerScreen->characterChoreView() : nullptr,
                                                       _cameraController));
    SetupChooseStyleViews();
    SetupRoomUnlock();
    SetupStorySceneChangeSub();
    UpdateTopBottomPositions();
    if (_cameraController) _cameraController->Setup();

    TowerRoomView* firstRoom = nullptr;
    // The opening shot goes to the room Willow is in. If there is no such room, it falls back to
    // the candidate from SetupRooms, and with neither the camera is not framed here.
    if (!_charactersView || !_charactersView->TryGetWillowRoom(firstRoom) || !firstRoom) firstRoom = candidate;
    if (firstRoom && _cameraController) {
        (void)_cameraController->Fit(Flat(firstRoom->node().position()), firstRoom->roomBounds(), true, true, false,
                                     kFitDuration);
        _cameraController->ValidateCameraPosition();
    }
    if (_navigateBackMarker && _cameraController) _navigateBackMarker->Setup(*_cameraController);
    // The effect stays stopped and inactive until RunTowerIntro switches it on.
    if (_finalRoomVfx) {
        _finalRoomVfx->Stop();
        _finalRoomVfx->node().SetActive(false);
    }
    if (_towerOnTapVfx) _towerOnTapVfx->Setup();
}

void TowerView::SetupDdolInstancesCache() {
    // A store assigned earlier is kept. Without a scene the pointer stays null, and the cleanup
    // flow's parking step then does nothing.
    if (ddolInstances) return;
    platform::scene::Scene* scene = node().scene();
    if (!scene) {
        platform::Log::Error("[Tower] the tower view is in no scene; cluster styles are not kept across loads");
        return;
    }
    ddolInstances = TowerViewDdol::FindOrCreate(scene->manager());
}

TowerRoomView* TowerView::SetupRooms() {
    TowerRoomView* candidate = nullptr;
    const std::shared_ptr<TowerStateData> state = _towerService ? _towerService->towerStateData().Value() : nullptr;
    for (TowerRoomView* room : _towerRoomViews) {
        if (!room || room->towerRoomId.empty()) continue;
        // Entered before the saved state is consulted, so requests can find a room that has no
        // record yet. Only rooms with a record are set up below.
        _towerRoomsDic[room->towerRoomId] = room;
        if (!state || !state->towerRooms) continue;
        auto record = state->towerRooms->find(room->towerRoomId);
        if (record == state->towerRooms->end()) continue;
        // The data carries a pointer to the record inside the state's map, not a copy, so that
        // entry must outlive any use the room makes of it.
        room->Setup(TowerRoomViewData{&record->second, this});
        if (record->second.isLocked || !record->second.roomClusters) continue;
        const auto& clusters = *record->second.roomClusters;
        // Each match overwrites the one before, so the last open room that still has a locked
        // cluster is returned. If the first and second of three rooms qualify, the second is the
        // candidate.
        if (std::any_of(clusters.begin(), clusters.end(), [](const auto& c) { return !c.second.isUnlocked(); }))
            candidate = room;
    }
    return candidate;
}

void TowerView::SetupChooseStyleViews() {
    if (_chooseTowerStyleProgressBar) _chooseTowerStyleProgressBar->Setup();
    // Subscribed before the service check, so holding a cluster still opens its styles when there
    // is no tower service to send requests.
    SetupTouchSubscriptions();
    if (!_towerService) {
        platform::Log::Error("[Tower] the tower view has no tower service; it plays no requests");
        return;
    }
    _towerService->onStyleChangeRequested()
        .Subscribe([this](const StyleChangeRequestData& request) { HandleStyleChangeRequested(request); })
        .AddTo(collector());
    _towerService->onCleanupRequested()
        .Subscribe([this](const StyleCleanupRequestData& request) { HandleCleanupRequested(request); })
        .AddTo(collector());
}

void TowerView::SetupTouchSubscriptions() {
    if (!_towerInteraction) return;
    _towerInteraction->onClusterHeld()
        .Subscribe([this](const TowerInteractionActionData& data) { OnClusterHold(data); })
        .AddTo(collector());
    // Letting go stops the bar that RunClusterHold waits on. That flow clears its hold effect when
    // the wait ends in a cancellation.
    _towerInteraction->onClusterUntouched()
        .Subscribe([this](const platform::Vector2&) {
            if (_chooseTowerStyleProgressBar) _chooseTowerStyleProgressBar->StopProgress();
        })
        .AddTo(collector());
}

void TowerView::SetupRoomUnlock() {
    if (!_towerService) return;
    _towerService->onRoomUnlockRequested()
        .Subscribe([this](const RoomUnlockRequestData& request) { HandleUnlockRoomRequest(request); })
        .AddTo(collector());
}

void TowerView::SetupStorySceneChangeSub() {
    // Without a messenger the story plays no tower scenes.
    if (!_storyMessengerService) return;
    _storyMessengerService->onStoryRequested()
        .Subscribe([this](const StoryRequest& request) { HandleStoryRequest(request); })
        .AddTo(collector());
}

void TowerView::UpdateTopBottomPositions() {
    if (!_cameraController) return;
    // The order is top, bottom, right, left. Bounds of -5, 0, 10, 40 are passed as 40, 0, 5, -5.
    _cameraController->UpdateBorderAnchorsPositions(_towerBounds.y + _towerBounds.height, _towerBounds.y,
                                                    _towerBounds.x + _towerBounds.width, _towerBounds.x);
}

// ---- style flows ----

void TowerView::HandleStyleChangeRequested(const StyleChangeRequestData& request) {
    // Uses find rather than the index operator, which would insert a null entry for an unknown id.
    // The null check also covers rooms entered without a view.
    auto room = _towerRoomsDic.find(request.roomId);
    if (room == _towerRoomsDic.end() || !room->second) {
        platform::Log::Error("[Tower] StyleChangeRequest failed. There is no roomView with id: {}", request.roomId);
        return;
    }
    RoomClusterView* cluster = room->second->GetClusterBy(request.clusterId);
    if (!cluster) {
        platform::Log::Error("[Tower] StyleChangeRequest failed. There is no clusterView with Id: {}", request.clusterId);
        return;
    }
    (void)ShowStylesView(room->second, cluster, request.onComplete);
}

void TowerView::OnClusterHold(const TowerInteractionActionData& actionData) {
    RoomClusterView* cluster = actionData.roomClusterView;
    if (!cluster || !actionData.roomView) return;
    // A single style or an upgrade offers nothing to choose between, so a hold on such a cluster
    // is ignored and those changes come through requests.
    if (cluster->isSingleStyle() || cluster->isStyleUpgrade()) return;
    (void)RunClusterHold(actionData, lifetimeToken());
}

// The action data is taken by value because the coroutine outlives the subscription callback; a
// reference to the event's data could dangle after the first wait.
task::Task<void> TowerView::RunClusterHold(TowerInteractionActionData actionData, task::Lifetime) {
    RoomClusterView* cluster = actionData.roomClusterView;
    if (_cameraController)
        cluster->PlayHoldFx(_cameraController->cam().camera().ScreenToWorldPoint(actionData.pointerPosition));
    // Not awaited, so Willow is moved while the progress bar fills.
    if (_charactersView) (void)_charactersView->TeleportWillowTo(actionData.roomView, false);
    try {
        if (_chooseTowerStyleProgressBar) co_await _chooseTowerStyleProgressBar->RunProgress(actionData.pointerPosition);
    } catch (const task::OperationCanceledException&) {
        cluster->CancelHoldFx();
        co_return;
    }
    co_await ShowStylesView(actionData.roomView, cluster, nullptr);
}

// A plain function, not a coroutine: it passes the arguments on together with the view's lifetime
// token, so callers need not supply one.
task::Task<void> TowerView::ShowStylesView(TowerRoomView* roomView, RoomClusterView* cluster,
                                           std::function<void()> onCloseCallback) {
    return RunShowStylesView(roomView, cluster, std::move(onCloseCallback), lifetimeToken());
}

// Handles three cases. An upgrade moves to the next style and a single-style cluster takes style
// 1, both without the panel and both finished when the task completes. With several styles the
// task completes as soon as the panel is set up; the choice itself arrives later through
// onComplete or onFailed.
task::Task<void> TowerView::RunShowStylesView(TowerRoomView* roomView, RoomClusterView* cluster,
                                              std::function<void()> onCloseCallback, task::Lifetime) {
    const bool isStyleUpgrade = cluster->isStyleUpgrade();
    int target = 1;
    if (isStyleUpgrade) {
        // A cluster showing style 2 is upgraded to style 3. The style is loaded before anything is
        // hidden, so a failure here has nothing to restore.
        target = cluster->currentStyle() + 1;
        bool loadable = false;
        try {
            loadable = cluster->PreloadStyle(target);
        } catch (const task::OperationCanceledException&) {
            throw;
        } catch (const std::exception& error) {
            Core::DebugExtension::ReportException(error);
        }
        if (!loadable) {
            platform::Log::Error("[Tower] Style upgrade failed. Style index {} is not loadable for cluster: {}", target,
                                 cluster->node().name());
            // The requester is still called back, so whatever waits on the upgrade can go on
            // although the style did not change.
            if (onCloseCallback) onCloseCallback();
            co_return;
        }
    }

    // Room bounds are relative to the room's position, while the combined style bounds are already
    // in world units. That is why the origin becomes zero when the latter are used; keeping the
    // room's position would add it twice.
    platform::Vector2 origin = Flat(roomView->node().position());
    platform::Rect framed = roomView->roomBounds();
    // Loaded before the combined bounds are asked for, so that the frame can take in all the
    // styles on offer. An upgrade has already loaded the one it needs.
    if (!isStyleUpgrade) cluster->PreloadStyles();
    if (platform::Bounds combined; cluster->TryGetCombinedStylesBounds(combined) && HasSize(combined)) {
        framed = FlatRect(combined);
        origin = {0, 0};
    }
    // Must come before the Fit below, because RunOnStyleChanged sends the camera back to what is
    // stored here.
    RememberCamera();

    FlowGuard guard{this, "the style flow of " + cluster->node().name()};
    try {
        HideWindowCanvas();
        guard.windowCanvasHidden = true;
        // Marked before the hiding starts, so an exception from HideOtherThings itself still
        // brings the characters and the display back.
        guard.othersHidden = true;
        (void)HideOtherThings();
        // The task is kept rather than awaited at once, which lets the marker and the panel's base
        // appear while the camera is still moving. Without a camera a completed task stands in,
        // and the waits below pass straight through.
        task::Task<void> fit = _cameraController ? _cameraController->Fit(origin, framed, true, false, false, kFitDuration)
                                                 : task::CompletedTask();

        if (cluster->isSingleStyle() || isStyleUpgrade) {
            co_await fit;
            cluster->TryNewStyle(target);
            // An upgrade passes false here and commits the style later, in the closing callback; a
            // first style passes true.
            co_await cluster->SubmitStyle(!isStyleUpgrade);
            // Leaves the new style on view for a moment before the display comes back. The
            // lifetime token ends the wait if the view goes.
            co_await task::Delay(kSingleStyleSettleMs, lifetimeToken());
            std::function<void()> close = onCloseCallback;
            if (isStyleUpgrade) {
                // The upgrade lands in the record only now, so a flow cut short leaves the old style saved.
                platform::scene::Ref<RoomClusterView> upgraded(cluster);
                // Holds the cluster through a reference that can turn null, since the callback
                // runs only after the display has returned. The commit comes before the
                // requester's callback, so the requester sees the saved style.
                close = [upgraded, onCloseCallback] {
                    if (RoomClusterView* c = upgraded.get()) c->CommitStyle();
                    if (onCloseCallback) onCloseCallback();
                };
            }
            co_await OnStyleChanged(std::move(close));
            co_return;
        }

        // Moves the frame into world units for the marker. A room at (10, 4) with bounds -2, -1,
        // 4, 2 gives 8, 3, 4, 2; with combined bounds the origin is zero and nothing shifts.
        const platform::Rect worldRect{framed.x + origin.x, framed.y + origin.y, framed.width, framed.height};
        if (_navigateBackMarker) {
            _navigateBackMarker->Activate(worldRect);
            guard.markerActive = true;
        }
        if (_chooseTowerStyleView) _chooseTowerStyleView->ShowBase();
        co_await fit;
        // Thrown inside the try, so the handler below takes down the marker and restores the
        // display before the error goes on.
        if (!_chooseTowerStyleView) throw std::logic_error("the tower view has no style choice panel");
        _chooseTowerStyleView->Setup(cluster);
        // From here the flag takes over from the guard, which ends with this coroutine. Both panel
        // callbacks clear it, and OnDestroy reads it.
        _isChoicePending = true;
        // The panel may outlive this view by a frame when the scene goes.
        platform::scene::Ref<TowerView> self(this);
        _chooseTowerStyleView->onComplete = [self, onCloseCallback] {
            TowerView* view = self.get();
            if (!view) return;
            view->_isChoicePending = false;
            (void)view->OnStyleChanged(onCloseCallback);
        };
        // The original guard no longer exists when the panel fails, so a new one is built with the
        // same name and the three things still held at that point. Tower input is not among them,
        // as this flow does not disable it.
        _chooseTowerStyleView->onFailed = [self, flow = guard.flow] {
            TowerView* view = self.get();
            if (!view) return;
            view->_isChoicePending = false;
            FlowGuard failed{view, flow};
            failed.windowCanvasHidden = failed.othersHidden = failed.markerActive = true;
            failed.Restore(nullptr);
        };
    } catch (...) {
        // Restores first and then rethrows, so the task still reports failure to whoever awaits
        // it.
        guard.Restore(std::current_exception());
        throw;
    }
}

task::Task<void> TowerView::OnStyleChanged(std::function<void()> onCloseCallback) {
    return RunOnStyleChanged(std::move(onCloseCallback), lifetimeToken());
}

// The common ending of the style and cleanup flows. The marker goes first, then the display is
// awaited, and only after that does the window canvas return. The camera move and the characters'
// acts are started but not awaited, so the requester's callback can run while the camera is still
// travelling.
task::Task<void> TowerView::RunOnStyleChanged(std::function<void()> onCloseCallback, task::Lifetime) {
    if (_navigateBackMarker) _navigateBackMarker->Deactivate();
    co_await ShowOtherThingsBack();
    ShowWindowCanvasBack();
    Core::DebugExtension::Log("Returning camera to previous position");
    if (_cameraController)
        (void)_cameraController->MoveCameraToPositionAndSize(Flat(_prevCameraPosition), _prevCameraSize, false);
    if (_charactersView) (void)_charactersView->PlayAllActs();
    if (onCloseCallback) onCloseCallback();
}

// There is a single slot for position and zoom, so each call replaces what the previous flow
// stored.
void TowerView::RememberCamera() {
    if (!_cameraController) return;
    _prevCameraPosition = _cameraController->node().position();
    _prevCameraSize = _cameraController->cam().camera().orthographicSize;
}

// ---- cleanup ----

void TowerView::HandleCleanupRequested(const StyleCleanupRequestData& request) {
    auto room = _towerRoomsDic.find(request.roomId);
    if (room == _towerRoomsDic.end() || !room->second) {
        platform::Log::Error("[Tower] HandleCleanupRequest failed. There is no roomView with id: {}", request.roomId);
        return;
    }
    if (request.clusterIds.empty()) {
        Core::DebugExtension::ReportErrorAsException("HandleCleanupRequest failed. There are no clusterViews with Ids: " +
                                                     Joined(request.clusterIds));
        return;
    }
    // If none of the ids is found the list stays empty. The flow then frames the whole room and
    // still goes on to its closing routine.
    std::vector<RoomClusterView*> clusters;
    for (const std::string& id : request.clusterIds) {
        // One missing cluster does not hold back the others: the story step still gets its callback.
        RoomClusterView* cluster = room->second->GetClusterBy(id);
        if (!cluster) {
            platform::Log::Error("[Tower] HandleCleanupRequest: room {} has no clusterView with Id: {}; it is skipped",
                                 request.roomId, id);
            continue;
        }
        clusters.push_back(cluster);
    }
    Core::DebugExtension::ForgetWithReport(CleanupStylesView(room->second, std::move(clusters), request.onComplete));
}

task::Task<void> TowerView::CleanupStylesView(TowerRoomView* roomView, std::vector<RoomClusterView*> clusters,
                                              std::function<void()> onCloseCallback) {
    return RunCleanupStylesView(roomView, std::move(clusters), std::move(onCloseCallback), lifetimeToken());
}

task::Task<void> TowerView::RunCleanupStylesView(TowerRoomView* roomView, std::vector<RoomClusterView*> clusters,
                                                 std::function<void()> onCloseCallback, task::Lifetime) {
    platform::Vector2 origin = Flat(roomView->node().position());
    platform::Rect framed = roomView->roomBounds();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Starting from opposite infinities lets the first box set both corners without a special
    // case. Boxes from (0, 0) to (2, 1) and from (3, -1) to (5, 4) combine to (0, -1) and (5, 4).
    platform::Vector2 lo{kInf, kInf}, hi{-kInf, -kInf};
    bool any = false;
    for (RoomClusterView* cluster : clusters) {
        platform::Bounds bounds;
        // Clusters with no style on show, or with a collapsed box, are left out so they do not
        // stretch the frame towards a point with nothing to see.
        if (!cluster->currentStyleView() || !cluster->TryGetCurrentStyleBounds(bounds) || !HasSize(bounds)) continue;
        lo = {std::min(lo.x, bounds.min().x), std::min(lo.y, bounds.min().y)};
        hi = {std::max(hi.x, bounds.max().x), std::max(hi.y, bounds.max().y)};
        any = true;
    }
    // Without a usable box the infinities must not reach the camera, so the room's own bounds and
    // origin stay in place.
    if (any) {
        framed = platform::Rect::MinMax(lo, hi);
        origin = {0, 0};
    }
    RememberCamera();

    FlowGuard guard{this, "the cleanup of room " + roomView->towerRoomId};
    try {
        HideWindowCanvas();
        guard.windowCanvasHidden = true;
        guard.othersHidden = true;
        (void)HideOtherThings();
        // Awaited here, unlike in the style flow, so that the styles are detached only after the
        // camera has arrived.
        if (_cameraController) co_await _cameraController->Fit(origin, framed, true, false, false, kFitDuration);

        std::vector<ClusterStyleView*> released;
        for (RoomClusterView* cluster : clusters) {
            ClusterStyleView* detached = nullptr;
            // Only clusters that both succeed and hand over a view are collected, so the animator
            // and the store receive no null entries.
            if (cluster->CleanupCluster(detached) && detached) released.push_back(detached);
        }
        if (towerClusterFxAnimator) {
            // A local copy lets the callback capture the store rather than this view, so it does
            // not depend on the view when the animator calls it.
            TowerViewDdol* store = ddolInstances;
            // The released styles are parked for the next visit rather than destroyed.
            TowerClusterFxAnimator::StylesRelease park = [store](const std::vector<ClusterStyleView*>& views) {
                if (!store) return;
                for (ClusterStyleView* view : views) store->EvacuateClusterStyleView(view);
            };
            const platform::Rect worldRect{framed.x + origin.x, framed.y + origin.y, framed.width, framed.height};
            platform::tween::Tween cleanup =
                towerClusterFxAnimator->PlayCleanup(released, worldRect, kCleanupSeconds, std::move(park));
            // The closing routine waits for the whole tween, so the display does not return over a
            // cleanup still in progress.
            co_await platform::tween::AsTask(cleanup);
        }
        co_await OnStyleChanged(std::move(onCloseCallback));
    } catch (...) {
        guard.Restore(std::current_exception());
        throw;
    }
}

// ---- hiding and blocking ----

task::Task<void> TowerView::HideOtherThings() {
    // The characters are hidden directly; the task lasts only as long as the display's own hiding.
    if (_charactersView) _charactersView->Hide();
    if (_towerScreen) co_await _towerScreen->HideUi(lifetimeToken());
}

task::Task<void> TowerView::ShowOtherThingsBack() {
    if (_charactersView) _charactersView->Show();
    if (_towerScreen) co_await _towerScreen->ShowUi(lifetimeToken());
}

namespace {

void FadeWindowCanvas(Core::CanvasProvider& provider, float alpha) {
    platform::scene::Node* canvas = provider.windowCanvas();
    platform::ui::CanvasGroup* group = canvas ? canvas->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    // The canvas group is added the first time a canvas without one is faded, and later calls find
    // it again. With no canvas at all the fade is skipped.
    if (canvas && !group) group = canvas->AddComponent<platform::ui::CanvasGroup>();
    if (!group) return;
    // A hide and a show can follow each other within one fade. Ending the earlier tween keeps the
    // two from pulling the alpha in opposite directions.
    platform::tween::TweenManager::For()->KillTweensOf(group);
    platform::tween::DOFade(group, alpha, TowerView::kWindowCanvasFadeSeconds).SetLink(canvas);
    // Switched at once rather than when the fade ends: a canvas fading out stops taking taps
    // immediately, and one fading in takes them from the start.
    group->blocksRaycasts = alpha > 0;
}

} // namespace

void TowerView::HideWindowCanvas() { FadeWindowCanvas(_canvasProvider, 0); }

void TowerView::ShowWindowCanvasBack() { FadeWindowCanvas(_canvasProvider, 1); }

// Input is stopped in two places: the Ui group through the blocker service, under the caller's
// source, and touches on the tower through its own component.
void TowerView::BlockAllInteractions(const std::string& source) {
    if (_interactionBlockerService)
        _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, source);
    if (_towerInteraction) _towerInteraction->setEnabled(false);
}

// Takes the same source that was given to BlockAllInteractions, since the service is told which
// source's state is changing.
void TowerView::UnblockAllInteractions(const std::string& source) {
    if (_interactionBlockerService)
        _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, source);
    if (_towerInteraction) _towerInteraction->setEnabled(true);
}

// ---- room unlock ----

void TowerView::HandleUnlockRoomRequest(const RoomUnlockRequestData& requestData) {
    auto room = _towerRoomsDic.find(requestData.roomId);
    if (room == _towerRoomsDic.end() || !room->second) {
        platform::Log::Error("[Tower] RoomUnlockRequest failed. There is no roomView with id: {}", requestData.roomId);
        return;
    }
    Core::DebugExtension::ForgetWithReport(UnlockRoomUnsafe(room->second, requestData));
}

task::Task<void> TowerView::UnlockRoomUnsafe(TowerRoomView* roomView, RoomUnlockRequestData requestData) {
    return RunUnlockRoom(roomView, std::move(requestData), lifetimeToken());
}

// The requester is called back only on success. The request is held by value, because its id and
// callback are needed after several waits.
task::Task<void> TowerView::RunUnlockRoom(TowerRoomView* roomView, RoomUnlockRequestData requestData, task::Lifetime life) {
    FlowGuard guard{this, "the unlock of room " + requestData.roomId};
    try {
        HideWindowCanvas();
        guard.windowCanvasHidden = true;
        guard.uiHidden = true;
        if (_towerScreen) (void)_towerScreen->HideUi(lifetimeToken());
        // Both fields are set before the input is disabled, so an exception from either call below
        // still leads to it being enabled again.
        guard.uiGroupSource = kUnlockSource;
        guard.interactionDisabled = true;
        if (_interactionBlockerService)
            _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Disabled, kUnlockSource);
        if (_towerInteraction) _towerInteraction->setEnabled(false);

        if (_cameraController)
            co_await _cameraController->Fit(Flat(roomView->node().position()), roomView->roomBounds(), true, false, false,
                                            kFitDuration);
        // The wait can end after the view's lifetime has. Throwing here keeps the flow from going
        // on to use the room, and the handler treats it as an interruption.
        if (life.ended()) throw task::OperationCanceledException(life.token());
        Core::DebugExtension::Log("Set ready to unlock room: " + requestData.roomId);
        roomView->SetReadyToUnlock();
        co_await task::Delay(kReadyToUnlockMs, lifetimeToken());

        // Only a tap on the wall goes through: the camera must stay on the room.
        if (_towerInteraction) {
            _towerInteraction->setEnabled(true);
            _towerInteraction->BlockAllActions();
            // False lifts the block for Select alone, after BlockAllActions has set it for
            // everything.
            _towerInteraction->SetActionBlocker(EActionType::Select, false);
        }
        co_await roomView->CrackWallAndWaitClick();
        // The tap has arrived, so touches are turned off again while the room opens.
        if (_towerInteraction) _towerInteraction->setEnabled(false);
        co_await roomView->UnlockRoom();
        if (life.ended()) throw task::OperationCanceledException(life.token());
        if (_towerScreen) co_await _towerScreen->ShowUi(lifetimeToken());
    } catch (...) {
        guard.Restore(std::current_exception());
        throw;
    }
    // The normal release stands after the try block, so an exception thrown by the requester's
    // callback does not make the guard restore everything a second time.
    ShowWindowCanvasBack();
    if (_towerInteraction) {
        // Enabling the component alone would leave every action but Select blocked by the earlier
        // step.
        _towerInteraction->UnblockAllActions();
        _towerInteraction->setEnabled(true);
    }
    if (_interactionBlockerService)
        _interactionBlockerService->SetInputGroupState(EInputGroup::Ui, EInputGroupState::Enabled, kUnlockSource);
    if (requestData.onComplete) requestData.onComplete();
}

// ---- story scenes ----

void TowerView::HandleStoryRequest(const StoryRequest& request) {
    Core::DebugExtension::ForgetWithReport(RunStoryRequest(this, request, this));
}

// Static in style: the view is passed in along with a reference that can turn null, because the
// view may be destroyed while the scene plays. After the first wait only that reference is used to
// reach it.
task::Task<void> TowerView::RunStoryRequest(TowerView* self, StoryRequest request, platform::scene::Ref<TowerView> alive) {
    // The exception is stored because co_await is not allowed in a catch block, and because the
    // display and the completion must be dealt with before it is thrown again.
    std::exception_ptr failure;
    try {
        co_await self->PlayStoryScenario(request.scenario, self->lifetimeToken());
    } catch (...) {
        failure = std::current_exception();
    }
    // The requester waits on the completion whatever happened to the scene.
    if (TowerView* view = alive.get(); view && view->_towerScreen && !view->lifetimeToken().IsCancellationRequested()) {
        try {
            co_await view->_towerScreen->ShowUi(view->lifetimeToken());
        } catch (...) {
            // The first failure is the one reported; an error from showing the display does not
            // replace it.
            if (!failure) failure = std::current_exception();
        }
    }
    // Set before the rethrow, so a failed scene cannot leave the story waiting.
    request.completionSource.TrySetResult();
    if (failure) std::rethrow_exception(failure);
}

task::Task<void> TowerView::PlayStoryScenario(Story::Messenger::StoryMessengerScenario scenario, task::Lifetime) {
    // The guard is not told that the display is hidden, because RunStoryRequest shows it again
    // after success and failure alike.
    FlowGuard guard{this, "the story scene " + scenario.id};
    try {
        if (_towerScreen) co_await _towerScreen->HideUi(lifetimeToken());
        guard.uiGroupSource = kStorySource;
        guard.interactionDisabled = true;
        BlockAllInteractions(kStorySource);
        co_await PlayStorySceneChange(scenario.locationId, scenario.participants, lifetimeToken());
        co_await task::Delay(kStorySettleMs, lifetimeToken());
        UnblockAllInteractions(kStorySource);
        // Cleared once the input is back, so an error during the chat does not release a block
        // this flow no longer holds. The player needs that input to use the chat window.
        guard.uiGroupSource.clear();
        guard.interactionDisabled = false;

        if (!scenario.messages.empty()) {
            if (const std::shared_ptr<Core::IWindowService>& windows = windowService()) {
                const std::type_index key = Core::WindowKey<Story::Messenger::StoryMessengerWindowData>();
                // Subscribed before the open, so a window that closes at once is not missed.
                // Tied to the view: a tower torn down with the chat still open stops waiting for it.
                task::Task<void> closed = windows->WaitUntilWindowClose(key, lifetimeToken());
                (void)windows->OpenFor(Story::Messenger::StoryMessengerWindowData(scenario), "unknown");
                co_await closed;
            } else {
                platform::Log::Error("[Tower] no window service; the messages of {} are not shown", scenario.id);
            }
        }

        // The optional second scene blocks input under its own source, and the guard is given that
        // source first so that a failure releases the right one.
        if (!scenario.postLocationId.empty()) {
            guard.uiGroupSource = kStoryPostSource;
            guard.interactionDisabled = true;
            BlockAllInteractions(kStoryPostSource);
            co_await PlayStorySceneChange(scenario.postLocationId, scenario.postParticipants, lifetimeToken());
            UnblockAllInteractions(kStoryPostSource);
        }
    } catch (...) {
        guard.Restore(std::current_exception());
        throw;
    }
}

task::Task<void> TowerView::PlayStorySceneChange(std::string locationId,
                                                 std::vector<Story::Messenger::StoryParticipant> participants,
                                                 task::CancellationToken token) {
    return RunStorySceneChange(std::move(locationId), std::move(participants), std::move(token), lifetimeToken());
}

task::Task<void> TowerView::RunStorySceneChange(std::string locationId,
                                                std::vector<Story::Messenger::StoryParticipant> participants,
                                                task::CancellationToken token, task::Lifetime) {
    // A missing location, record or room view is logged and ends the task normally, so the
    // scenario goes on to its messages.
    if (locationId.empty()) {
        platform::Log::Warning(
            "[Tower] StorySceneChangeRequest has no valid characters act location. Scenario locationId is null or empty.");
        co_return;
    }
    const std::shared_ptr<TowerStateData> state = _towerService ? _towerService->towerStateData().Value() : nullptr;
    const TowerRoomStateData* record = nullptr;
    if (state && state->towerRooms)
        if (auto it = state->towerRooms->find(locationId); it != state->towerRooms->end()) record = &it->second;
    if (!record) {
        platform::Log::Error("[Tower] StorySceneChangeRequest failed. There is no room with id: {}", locationId);
        co_return;
    }
    // The view is looked up by the id stored in the record, not directly by the location that
    // found the record.
    auto room = _towerRoomsDic.find(record->towerRoomId);
    if (room == _towerRoomsDic.end() || !room->second) {
        platform::Log::Error("[Tower] StorySceneChangeRequest failed. There is no roomView with id: {}", record->towerRoomId);
        co_return;
    }
    TowerRoomView* roomView = room->second;
    // Frames the spots where the characters stand instead of the whole room, with the room's
    // position as the origin.
    if (_cameraController)
        co_await _cameraController->Fit(Flat(roomView->node().position()), roomView->EvaluateCharacterSpotsBounds(), true,
                                        false, false, kFitDuration);
    // Checked after the camera move, so that a cancelled scene does not still teleport the
    // characters.
    if (token.IsCancellationRequested()) throw task::OperationCanceledException(token);
    if (_charactersView)
        co_await _charactersView->TeleportCharactersToRoomAndAct(locationId, roomView, std::move(participants), token);
}

// ---- intro ----

task::Task<void> TowerView::PlayTowerIntro() { return RunTowerIntro(lifetimeToken()); }

// The shots run strictly one after another, and each Fit passes true for isIgnoreZoomValidation.
// It needs the camera from the start, and both end rooms once the shots of the whole tower are
// over.
task::Task<void> TowerView::RunTowerIntro(task::Lifetime) {
    if (!_cameraController) throw std::logic_error("the tower intro needs the tower camera");
    const platform::Vector2 zero{0, 0};
    // Jumps at once to a frame wider than the tower; the next Fit then closes in over three
    // seconds. For a tower 10 wide the two frames are 12 and 9 wide.
    co_await _cameraController->Fit(zero, ScaledAboutCentre(_towerBounds, 1.2f), true, true, true, kFitDuration);
    if (_finalRoomVfx) {
        _finalRoomVfx->node().SetActive(true);
        _finalRoomVfx->Play();
    }
    PlayTowerStarSoundWithDelay();
    co_await _cameraController->Fit(zero, ScaledAboutCentre(_towerBounds, 0.9f), true, false, true, 3.0f);
    PlaySound("MagicWindowWhooshClip");
    if (!_firstRoomView || !_finalRoomView) throw std::logic_error("the tower intro needs the first and final rooms");
    const platform::Vector2 top = Flat(_finalRoomView->node().position());
    // The first room's bounds are used for the top room as well. The last move therefore changes
    // only the origin, and the camera sweeps down the tower with an unchanged frame size.
    const platform::Rect firstBounds = _firstRoomView->roomBounds();
    co_await _cameraController->Fit(top, ScaledAboutCentre(firstBounds, 1.1f), true, false, true, 1.0f);
    co_await _cameraController->Fit(top, firstBounds, true, false, true, 3.0f);
    PlaySound("TowerSwipeWhooshClip");
    co_await _cameraController->Fit(Flat(_firstRoomView->node().position()), firstBounds, true, false, true, 1.0f);
}

void TowerView::PlayTowerStarSoundWithDelay() { Core::DebugExtension::ForgetWithReport(PlayStarSound(this)); }

task::Task<void> TowerView::PlayStarSound(platform::scene::Ref<TowerView> alive) {
    // This delay takes no token, so it runs to its end even if the view is destroyed, which is why
    // the view is looked up again afterwards.
    co_await task::Delay(kStarSoundDelayMs);
    // The player may have left the tower meanwhile.
    if (TowerView* view = alive.get(); view && view->node().activeInHierarchy()) view->PlaySound("MagicWindowStarClip");
}

} // namespace Orchardy::Scripts::Tower
