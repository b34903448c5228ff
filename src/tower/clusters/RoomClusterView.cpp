/*
 * Keeps one style view of a cluster under its node, replaces it on request and writes the accepted
 * style to the tower state. Views come from the tower view's holder when it has them and are
 * otherwise instantiated from content and registered there; replaced views go back to the holder
 * for reuse. TryNewStyle changes only the trial style in _tempStyle, and CommitStyle copies it
 * into the state. Construct must run before Setup, which uses the services it stores.
 */
#include "tower/clusters/RoomClusterView.h"

#include "tower/clusters/ClusterStyleView.h"
#include "tower/clusters/TowerClusterFxAnimator.h"
#include "tower/clusters/TowerStyleSubmittedAnalyticMessage.h"
#include "tower/clusters/TowerViewDdol.h"
#include "tower/model/TowerStateData.h"
#include "tower/tables/TowerConfigRepository.h"
#include "tower/view/TowerView.h"

#include "core/extensions/TweenExtensions.h"
#include "core/scenes/ISceneService.h"
#include "data/content/ComponentReference.h"
#include "data/content/ContentUtils.h"
#include "data/static_data/IStaticDataService.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "platform/render/Mesh.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/Node.h"

#include <exception>

namespace Orchardy::Scripts::Tower {

namespace {

// Squared size below which bounds count as empty; it corresponds to a length of about 0.00001.
constexpr float kZeroSizeSqr = 9.9999994e-11f;

struct ClusterStyleReference final : Core::ComponentReference<ClusterStyleView> {
    explicit ClusterStyleReference(std::string guid) : ComponentReference(std::move(guid)) {}
};

} // namespace

void RoomClusterView::Construct(di::Resolver& resolver) {
    InnerView::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // Optional here: the tables (no resources folder); scenes (no scene manager).
    Construct(resolver.TryResolve<Data::IStaticDataService>(), resolver.TryResolve<Core::Scenes::ISceneService>());
}

void RoomClusterView::Construct(std::shared_ptr<Data::IStaticDataService> staticData,
                                std::shared_ptr<Core::Scenes::ISceneService> sceneService) {
    _staticData = std::move(staticData);
    _sceneService = std::move(sceneService);
}

void RoomClusterView::Setup(const RoomClusterViewData& data) {
    InnerView::Setup(data);
    _animator = data.towerView ? data.towerView->towerClusterFxAnimator : nullptr;
    if (_sceneService) {
        // The shown style is parked before the scene goes, so it outlives the unload.
        _sceneService->currentScene()
            .Subscribe([this](const Core::Scenes::SceneContext& scene) {
                if (scene.sceneName != Core::Scenes::SceneName::TowerScene ||
                    scene.state != Core::Scenes::ESceneState::Unloading)
                    return;
                ReleaseClusterStyle(_styleView);
            })
            .AddTo(collector());
    }
    // Comes after _animator is set, because TryNewStyle uses it when a style is already shown.
    SetStyleFromData();
}

bool RoomClusterView::isInteractable() const { return _data && _data->stateData && _data->stateData->isInteractable; }
int32_t RoomClusterView::currentStyle() const { return _data && _data->stateData ? _data->stateData->currentStyle : 0; }
bool RoomClusterView::isSingleStyle() const { return _data && _data->stateData && _data->stateData->isSingleStyle; }

bool RoomClusterView::isStyleUpgrade() const {
    const TowerClusterConfig* config = FindConfig();
    return config && config->isStyleUpgrade;
}

// The result points into the static data's table and is not owned here. It is null without tables
// or state, or when the table lacks the cluster's id.
const TowerClusterConfig* RoomClusterView::FindConfig() const {
    if (!_staticData || !_data || !_data->stateData) return nullptr;
    const auto& clusters = _staticData->towerConfig().towerClusters();
    const auto it = clusters.find(_data->stateData->clusterId);
    return it == clusters.end() ? nullptr : &it->second;
}

TowerViewDdol* RoomClusterView::store() const {
    return _data && _data->towerView ? _data->towerView->ddolInstances : nullptr;
}

void RoomClusterView::ReleaseClusterStyle(ClusterStyleView* view) const {
    if (!view) return;
    if (TowerViewDdol* holder = store()) holder->EvacuateClusterStyleView(view);
}

void RoomClusterView::SetStyleFromData() {
    if (!_data || !_data->stateData) return;
    // A cleaned-up cluster shows no style: a view still held is detached and handed to the holder,
    // and currentStyle is ignored.
    if (_data->stateData->isCleanedUp) {
        ClusterStyleView* cleaned = nullptr;
        if (CleanupCluster(cleaned)) ReleaseClusterStyle(cleaned);
        return;
    }
    TryNewStyle(_data->stateData->currentStyle);
}

void RoomClusterView::TryNewStyle(int newStyle) {
    if (!_data || !_data->stateData) return;
    // The same number is skipped only while a view is shown. After a cleanup there is none, so the
    // style worn before can be chosen again.
    if (_styleView && newStyle == _tempStyle) return;
    // The first style of a cluster that was not cleaned up simply appears; replacing a style or
    // filling a cleaned-up cluster is animated.
    const bool animated = _styleView != nullptr || _data->stateData->isCleanedUp;
    // Cancelled before the next view is fetched, since the wanted style may be the outgoing view
    // of the running switch, as when going from 1 to 2 and straight back to 1.
    if (animated && _animator) _animator->CancelStyleSwitch();

    const int32_t previousStyle = _tempStyle;
    ClusterStyleView* previousView = _styleView;
    _tempStyle = newStyle;

    ClusterStyleView* next = nullptr;
    TowerViewDdol* holder = store();
    if (holder && holder->TryGetClusterStyleView(_data->stateData->clusterId, newStyle, next, true)) {
        // A view from the holder has to be brought under this node; LoadStyle does that itself.
        next->node().SetParent(&node(), false);
    } else {
        next = LoadStyle(newStyle);
    }
    // A failed load restores the trial style, so a later commit cannot record a style that was
    // never shown.
    if (!next) {
        _tempStyle = previousStyle;
        _styleView = previousView;
        return;
    }
    _styleView = next;
    next->node().SetActive(true);
    // Here no earlier view was shown, so there is nothing to hand back.
    if (!animated) return;
    if (!_animator) {
        ReleaseClusterStyle(previousView);
        return;
    }
    // After a cleanup previousView is null, and the switch has only a style to bring in.
    _animator->Setup(previousView, next);
    // The store outlives this view; the switch may end after the scene has gone.
    _animator->PlayStyleSwitch(kStyleSwitchDuration, [holder](ClusterStyleView* old) {
        if (holder && old) holder->EvacuateClusterStyleView(old);
    });
}

std::string RoomClusterView::StyleAddress(int styleIndex) const {
    const TowerClusterConfig* config = FindConfig();
    if (!config || styleIndex < 0 || styleIndex >= static_cast<int>(config->styles.size())) return {};
    return config->styles[static_cast<size_t>(styleIndex)].address;
}

// Loads synchronously and returns null on failure. Callers must already have checked _data and its
// stateData, which are read here unchecked.
ClusterStyleView* RoomClusterView::LoadStyle(int styleIndex) {
    const std::string& clusterId = _data->stateData->clusterId;
    const TowerClusterConfig* config = FindConfig();
    if (!config) {
        platform::Log::Error("[Tower] no configuration for cluster {0}; style {1} not shown", clusterId, styleIndex);
        return nullptr;
    }
    if (styleIndex < 0 || styleIndex >= static_cast<int>(config->styles.size())) {
        platform::Log::Error("[Tower] cluster {0} has no style {1} ({2} styles)", clusterId, styleIndex,
                             config->styles.size());
        return nullptr;
    }
    const std::string& address = config->styles[styleIndex].address;
    const auto& content = Core::ContentReference::platform().content;
    std::string reason = "content is off";
    // Checked before instantiating, so the blocking wait below is not entered for content that is
    // not on the device.
    if (!content || !Core::ContentUtils::IsOnDevice(*content, address, &reason)) {
        platform::Log::Error("[Tower] style not on device: cluster {0} style {1} ({2})", clusterId, styleIndex, reason);
        return nullptr;
    }
    ClusterStyleReference reference(address);
    // Declared outside the try block so that the handler can still release the instance when the
    // wait throws.
    ClusterStyleReference::Handle handle;
    try {
        handle = reference.InstantiateAsync(&node(), false);
        handle.WaitForCompletion();
    } catch (const std::exception& e) {
        platform::Log::Error("[Tower] style failed to load: cluster {0} style {1} ({2})", clusterId, styleIndex,
                             e.what());
        if (handle.IsValid()) reference.ReleaseInstance(handle);
        return nullptr;
    }
    // The view may be destroyed by the time the wait returns; the new instance would then have no
    // owner, so it is given back.
    if (destroyed() || destroyPending()) {
        reference.ReleaseInstance(handle);
        return nullptr;
    }
    ClusterStyleView* const* result = handle.Succeeded() ? handle.Result() : nullptr;
    if (!result || !*result) {
        platform::Log::Error("[Tower] style failed to load: cluster {0} style {1} ({2})", clusterId, styleIndex,
                             handle.Error());
        reference.ReleaseInstance(handle);
        return nullptr;
    }
    ClusterStyleView* view = *result;
    // The failure paths give the instance back; here only the handle is let go and the view stays
    // in use.
    handle.Release();
    view->node().SetParent(&node(), false);
    // Runs after parenting because the bounds are taken in world coordinates, and before
    // registering so that the holder receives a view with its bounds filled in.
    view->Setup();
    if (TowerViewDdol* holder = store()) holder->AddClusterStyleView(clusterId, styleIndex, view);
    return view;
}

void RoomClusterView::PreloadStyles() {
    // Indexes beyond the configured styles are refused by PreloadStyle: with 3 styles, 1 and 2 are
    // loaded and 3 returns false. Style 0 is not preloaded.
    for (int i = 1; i <= 3; ++i) PreloadStyle(i);
}

// True when the holder already has the style or it has now been loaded.
bool RoomClusterView::PreloadStyle(int styleIndex) {
    if (!_data || !_data->stateData) return false;
    const TowerClusterConfig* config = FindConfig();
    if (!config) {
        platform::Log::Error("[Tower] no configuration for cluster {0}; style {1} not preloaded",
                             _data->stateData->clusterId, styleIndex);
        return false;
    }
    if (styleIndex < 1 || styleIndex >= static_cast<int>(config->styles.size())) return false;
    TowerViewDdol* holder = store();
    ClusterStyleView* found = nullptr;
    if (holder && holder->TryGetClusterStyleView(_data->stateData->clusterId, styleIndex, found, false)) return true;
    ClusterStyleView* loaded = LoadStyle(styleIndex);
    if (!loaded) return false;
    // LoadStyle has just put the view under this node, so it is moved to the holder to keep it
    // from standing beside the shown style.
    if (holder) holder->EvacuateClusterStyleView(loaded);
    return true;
}

// The message goes out before the effect and carries the trial style, while the state is written
// only after the effect has been awaited. With commitState false the state is left as it is, for
// CommitStyle to update later.
task::Task<void> RoomClusterView::SubmitStyle(bool commitState) {
    if (!_data || !_data->stateData) co_return;
    if (_broker) _broker->Publish(TowerStyleSubmittedAnalyticMessage{_data->stateData->clusterId, _tempStyle});
    if (_styleView && _animator) {
        platform::tween::Tween fx =
            _animator->PlayAfterRenovationFx(_styleView->bounds(), _styleView->GetCombinedSpriteMesh());
        co_await Core::TweenExtensions::AsTask(fx, lifetimeToken());
    }
    if (commitState) CommitStyle();
}

void RoomClusterView::CommitStyle() {
    if (!_data || !_data->stateData) return;
    // Cleared together with the style change; otherwise SetStyleFromData would take the cluster as
    // cleaned up and ignore the new currentStyle.
    _data->stateData->isCleanedUp = false;
    _data->stateData->currentStyle = _tempStyle;
}

// Detaches the shown view without hiding or parking it; that is left to the caller, as
// SetStyleFromData does through ReleaseClusterStyle. The state is marked even when no view was
// shown, and the result tells whether there was one.
bool RoomClusterView::CleanupCluster(ClusterStyleView*& cleanedView) {
    cleanedView = _styleView;
    _styleView = nullptr;
    if (_data && _data->stateData) _data->stateData->isCleanedUp = true;
    return cleanedView != nullptr;
}

void RoomClusterView::PlayHoldFx(platform::Vector2 worldPosition) {
    if (!_animator) return;
    // The animator comes from the tower view, not from this cluster, so it is pointed at this
    // cluster's style before playing.
    _animator->Setup(_styleView);
    _animator->PlayHoldFx(worldPosition);
}

void RoomClusterView::CancelHoldFx() {
    if (_animator) _animator->CancelHoldFx();
}

bool RoomClusterView::TryGetCurrentStyleBounds(platform::Bounds& bounds) const {
    if (!_styleView) {
        bounds = {};
        return false;
    }
    bounds = _styleView->bounds();
    return true;
}

// Covers the views the holder returns for this cluster, not just the shown one, so the result
// depends on which styles have been loaded.
bool RoomClusterView::TryGetCombinedStylesBounds(platform::Bounds& bounds) const {
    bounds = {};
    TowerViewDdol* holder = store();
    std::vector<ClusterStyleView*> views;
    if (!holder || !_data || !_data->stateData || !holder->TryGetClusterStyleViews(_data->stateData->clusterId, views))
        return false;
    bool any = false;
    for (ClusterStyleView* view : views) {
        // A style without sprites has empty bounds and would otherwise distort the box. Of the
        // rest the first seeds it and the others widen it: x 0 to 2 and 1 to 5 give 0 to 5.
        if (!view || view->bounds().SqrSize() < kZeroSizeSqr) continue;
        if (any) {
            bounds.Encapsulate(view->bounds());
        } else {
            bounds = view->bounds();
            any = true;
        }
    }
    return any;
}

} // namespace Orchardy::Scripts::Tower
