/*
 * Opens the merge board as an additive scene under a window, and unloads that scene again when the
 * window closes. Construct finds the active event and the origin scene, OnShowed starts the load,
 * and HandleOverlayReady finishes the opening once the scene reports itself initialized. The
 * window and the board scene talk through a handoff object stored on the event, which carries the
 * origin container, the scene name, and callbacks for closing, reloading and covering with white.
 * Closing and reloading run as coroutines that hold a Ref and check it after each wait, because
 * the window may be destroyed meanwhile. Input outside the UI is disabled for as long as the
 * overlay is open.
 */
#include "events/mini_merge/views/MiniMergeWindow.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/overlay/MiniMergeOverlayHandoff.h"

#include "core/input/IInteractionBlockerService.h"
#include "core/scenes/SceneInitializedMessage.h"
#include "core/scenes/SceneName.h"
#include "core/scenes/SceneUnloadMessage.h"
#include "core/reporting/DebugExtension.h"

#include "platform/core/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/rx/MessageBroker.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoadTask.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/view/Camera.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

namespace Scenes = Core::Scenes;
using Core::Input::EInputGroup;
using Core::Input::EInputGroupState;

MiniMergeWindow::MiniMergeWindow(platform::scene::ComponentSettings& settings)
    : Window(settings),
      _whiteCoverPath(settings.GetString("whiteCover", "")),
      _whiteFadeInDuration(settings.GetFloat("whiteFadeInDuration", 0.35f)),
      _whiteHoldDuration(settings.GetFloat("whiteHoldDuration", 0.3f)),
      _whiteFadeOutDuration(settings.GetFloat("whiteFadeOutDuration", 0.5f)) {}

void MiniMergeWindow::Awake() {
    Window::Awake();
    _whiteCover = platform::scene::FindComponentAt<platform::ui::CanvasGroup>(node(), _whiteCoverPath);
}

void MiniMergeWindow::Construct(di::Resolver& resolver) {
    Window::Construct(resolver);
    _broker = resolver.Resolve<rx::MessageBroker>();
    // The screen the window opens over: its scene's container is what the
    // window factories build through, and get back once the board goes.
    std::weak_ptr<di::Resolver> container;
    platform::scene::SceneManager* manager = scenes();
    if (platform::scene::Scene* origin = manager ? manager->activeScene() : nullptr)
        if (auto scene = origin->containerAs<di::Container>()) container = std::static_pointer_cast<di::Resolver>(scene);
    Construct(resolver.Resolve<MiniMergeEventDirectory>(), resolver.Resolve<Core::Input::IInteractionBlockerService>(),
              container);
}

void MiniMergeWindow::Construct(std::shared_ptr<MiniMergeEventDirectory> directory,
                                std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlocker,
                                std::weak_ptr<di::Resolver> container, platform::scene::SceneManager* sceneManager) {
    _directory = std::move(directory);
    _interactionBlocker = std::move(interactionBlocker);
    _originContainer = std::move(container);
    // A null argument keeps whatever manager was set before; scenes() falls back to the manager of
    // the node's own scene.
    if (sceneManager) _scenes = sceneManager;
    platform::scene::SceneManager* manager = scenes();
    // With no manager, the resolver gets a test that says no scene can be loaded.
    _sceneResolver.emplace(manager ? MiniMergeSceneResolver::CreateDefault(*manager)
                                   : MiniMergeSceneResolver([](const std::string&) { return false; }));
    MiniMergeSpecialEventBase* active = _directory ? _directory->active() : nullptr;
    // Decided once, here. An event that is missing or not activated makes OnSetupDone skip the
    // base work and OnShowed close the window straight away.
    _isDeadEvent = !active || !active->isActivated();
    // Remembered by name, because HandleOriginSceneUnload has only the name in the message to
    // compare with.
    if (manager && manager->activeScene()) _originSceneName = manager->activeScene()->name();
    _originUnloadSubscription.Dispose();
    if (!_broker) return;
    _originUnloadSubscription = _broker->Receive<Scenes::SceneUnloadMessage>().Subscribe(
        [self = platform::scene::Ref<MiniMergeWindow>(this)](const Scenes::SceneUnloadMessage& message) {
            if (MiniMergeWindow* window = self.get()) window->HandleOriginSceneUnload(message);
        });
}

// An explicitly passed manager wins. The result is null when the node belongs to no scene, so
// callers have to check it.
platform::scene::SceneManager* MiniMergeWindow::scenes() const {
    if (_scenes) return _scenes;
    platform::scene::Scene* scene = const_cast<MiniMergeWindow*>(this)->node().scene();
    return scene ? &scene->manager() : nullptr;
}

void MiniMergeWindow::Setup(const MiniMergeWindowData& data) {
    Window::Setup(data);
    if (!_directory) {
        QueueClose();
        return;
    }
    // Losing the active event while the window is open closes it.
    _directory->activeRx().AsObservable().Subscribe([this](MiniMergeSpecialEventBase* active) {
        if (!active) QueueClose();
    }).AddTo(collector());
}

task::Task<void> MiniMergeWindow::OnSetupDone() {
    if (_isDeadEvent) return task::CompletedTask();
    return Window::OnSetupDone();
}

void MiniMergeWindow::OnShowed() {
    _event = _directory ? _directory->active() : nullptr;
    // Must be set before any close below, since QueueClose starts RunClose only once the window is
    // shown. Requests made earlier just set _closeQueued and are picked up further down.
    _shown = true;
    if (_isDeadEvent || !_event) {
        _closeQueued = true;
        // RunClose is started directly because QueueClose returns at once when _closeQueued is
        // already set, and the window would then never close.
        Core::DebugExtension::ForgetWithReport(RunClose(platform::scene::Ref<MiniMergeWindow>(this)));
        return;
    }
    if (_closeQueued) {
        Core::DebugExtension::ForgetWithReport(RunClose(platform::scene::Ref<MiniMergeWindow>(this)));
        return;
    }
    // Two boards must not be loaded together. Taking over the loaded scene's name makes the queued
    // close unload that scene.
    if (std::string loaded = TryFindLoadedMiniMergeScene(); !loaded.empty()) {
        _sceneName = loaded;
        platform::Log::Error("MiniMerge overlay already loaded ('{}') — duplicate open; cleaning up.", _sceneName);
        QueueClose();
        return;
    }
    _sceneName = ResolveSceneName();
    // Both the listener and the handoff must be in place before LoadScene, so that the ready
    // message cannot be missed and the new scene finds its handoff on the event.
    ListenForReady();
    WriteHandoff();
    if (_interactionBlocker) {
        // The earlier state is captured before the change, so Unsuppress can put back exactly what
        // was there instead of assuming it was enabled.
        _capturedNonUiState = _interactionBlocker->nonUiCachedState();
        _interactionBlocker->SetInputGroupState(EInputGroup::NonUi, EInputGroupState::Disabled, "MiniMergeOverlay.open");
        _isSuppressionActive = true;
    }
    platform::scene::SceneManager* manager = scenes();
    _loadOp = manager ? manager->LoadScene(_sceneName, platform::scene::LoadSceneMode::Additive) : nullptr;
    // Nothing will report ready if the load never started, so input, the handoff and the window
    // are all undone here.
    if (!_loadOp) {
        platform::Log::Error("MiniMerge overlay scene failed to start loading.");
        Unsuppress("MiniMergeOverlay.loadFailed");
        ClearHandoff();
        QueueClose();
    }
}

// Looks through all scenes the manager holds, using the resolver's name test, so it also finds a
// board loaded under a name other than this event's. An empty string means none.
std::string MiniMergeWindow::TryFindLoadedMiniMergeScene() const {
    platform::scene::SceneManager* manager = scenes();
    if (!manager) return {};
    for (size_t i = 0; i < manager->sceneCount(); ++i) {
        platform::scene::Scene* scene = manager->GetSceneAt(i);
        if (scene && MiniMergeSceneResolver::IsMiniMergeSceneName(scene->name())) return scene->name();
    }
    return {};
}

bool MiniMergeWindow::IsSceneLoaded(const std::string& name) const {
    platform::scene::SceneManager* manager = scenes();
    return manager && !name.empty() && manager->GetSceneByName(name) != nullptr;
}

// Needs _event and _sceneResolver to be set, which OnShowed has seen to by the time it calls this.
// A scene that cannot be loaded is reported, and the resolver's fallback name is used instead.
std::string MiniMergeWindow::ResolveSceneName() const {
    const std::string& configured = _event->sceneName();
    const auto resolution = _sceneResolver->Resolve(configured);
    if (resolution.isMisconfigured)
        platform::Log::Error("MiniMerge overlay: event '{}' declares scene '{}', which cannot be loaded — falling back to '{}'. Fix the "
                             "event's sceneName column (and check the scene is in Build Settings).",
                             _event->eventId(), configured, resolution.sceneName);
    return resolution.sceneName;
}

void MiniMergeWindow::ListenForReady() {
    _readySubscription.Dispose();
    if (!_broker) return;
    // First ends the subscription after one matching message, so each load needs a new call;
    // RunReload makes one before it loads again.
    _readySubscription = _broker->Receive<Scenes::SceneInitializedMessage>()
                             .First([](const Scenes::SceneInitializedMessage& m) { return m.sceneName() == Scenes::SceneName::MiniMergeScene; })
                             .Subscribe([self = platform::scene::Ref<MiniMergeWindow>(this)](const Scenes::SceneInitializedMessage&) {
                                 if (MiniMergeWindow* window = self.get()) window->HandleOverlayReady();
                             });
}

void MiniMergeWindow::WriteHandoff() {
    if (!_event) return;
    if (_event->overlayHandoff()) platform::Log::Error("MiniMerge overlay: stale handoff on open — a previous cycle leaked.");
    auto handoff = std::make_shared<MiniMergeOverlayHandoff>();
    handoff->originContainer = _originContainer;
    handoff->sceneName = _sceneName;
    // The handoff lives on the event and can outlast the window, so its callbacks go through a Ref
    // and do nothing once the window is gone.
    const platform::scene::Ref<MiniMergeWindow> self(this);
    handoff->requestClose = [self] {
        if (MiniMergeWindow* window = self.get()) window->QueueClose();
    };
    handoff->requestReload = [self] {
        if (MiniMergeWindow* window = self.get()) window->QueueReload();
    };
    handoff->coverWithWhite = [self] {
        MiniMergeWindow* window = self.get();
        return window ? window->CoverWithWhite() : task::CompletedTask();
    };
    _event->SetOverlayHandoff(std::move(handoff));
}

void MiniMergeWindow::ClearHandoff() {
    if (_event) _event->SetOverlayHandoff(nullptr);
}

// Runs once per load. A board that failed to install gives input back and closes the window
// instead of being shown.
void MiniMergeWindow::HandleOverlayReady() {
    const auto& handoff = _event ? _event->overlayHandoff() : nullptr;
    if (handoff && handoff->installFailed) {
        Unsuppress("MiniMergeOverlay.installFailed");
        QueueClose();
        return;
    }
    // A close that is already waiting will unload this scene, so its camera is left alone.
    if (_closeQueued) return;
    EnableOverlayCamera();
    // The cover is active only when CoverWithWhite was called before, as for a reload; a first
    // open without it skips the reveal.
    if (_whiteCover && _whiteCover->node().activeSelf())
        Core::DebugExtension::ForgetWithReport(RevealFromWhite(platform::scene::Ref<MiniMergeWindow>(this), lifetimeToken()));
}

void MiniMergeWindow::EnableOverlayCamera() {
    platform::scene::SceneManager* manager = scenes();
    platform::scene::Scene* scene = manager ? manager->GetSceneByName(_sceneName) : nullptr;
    if (scene)
        for (platform::scene::Node* root : scene->GetRootNodes()) {
            // The true argument includes inactive nodes in the search. Only the first camera found
            // is enabled.
            if (auto* camera = root->GetComponentInChildren<platform::view::Camera>(true)) {
                camera->setEnabled(true);
                return;
            }
        }
    platform::Log::Error("MiniMerge overlay: no camera found to enable.");
}

// Holds the white, fades it out, then switches the cover's node off so that the next
// HandleOverlayReady does not take it for a new cover. The token ends the waits when the window's
// lifetime does.
task::Task<void> MiniMergeWindow::RevealFromWhite(platform::scene::Ref<MiniMergeWindow> self, task::CancellationToken token) {
    MiniMergeWindow* window = self.get();
    if (!window) co_return;
    const float hold = window->_whiteHoldDuration;
    co_await task::Scheduler::For()->AfterTime(hold, task::DelayType::Scaled, token);
    window = self.get();
    if (!window || !window->_whiteCover) co_return;
    platform::tween::Tween fade = platform::tween::DOFade(window->_whiteCover.get(), 0, window->_whiteFadeOutDuration);
    fade.SetLink(&window->node());
    co_await platform::tween::AsTask(fade, token);
    window = self.get();
    if (window && window->_whiteCover) window->_whiteCover->node().SetActive(false);
}

task::Task<void> MiniMergeWindow::CoverWithWhite() {
    if (!_whiteCover) return task::CompletedTask();
    // Alpha is zeroed before the node is activated, so the cover does not flash at the value left
    // by an earlier fade. The node stays active afterwards, which is how HandleOverlayReady knows
    // to reveal the board.
    _whiteCover->alpha = 0;
    _whiteCover->node().SetActive(true);
    platform::tween::Tween fade = platform::tween::DOFade(_whiteCover.get(), 1, _whiteFadeInDuration);
    fade.SetLink(&node());
    return platform::tween::AsTask(fade);
}

// Safe to call repeatedly: the first request wins and later ones are dropped. Before the window is
// shown, it only leaves the flag for OnShowed.
void MiniMergeWindow::QueueClose() {
    if (_closeQueued) return;
    _closeQueued = true;
    if (_shown) Core::DebugExtension::ForgetWithReport(RunClose(platform::scene::Ref<MiniMergeWindow>(this)));
}

task::Task<void> MiniMergeWindow::CloseWindow() { return RunClose(platform::scene::Ref<MiniMergeWindow>(this)); }

// Reaches the base class's close past the override. RunClose has to use this, since calling
// CloseWindow would start RunClose over again.
task::Task<void> MiniMergeWindow::BaseClose() { return Window::CloseWindow(); }

// Waits for a running load, unloads the board, then closes the window. The final close sits
// outside the try, so a failed unload is logged and the window still goes away.
task::Task<void> MiniMergeWindow::RunClose(platform::scene::Ref<MiniMergeWindow> self) {
    try {
        MiniMergeWindow* window = self.get();
        if (!window) co_return;
        // A scene that is still loading cannot be unloaded properly yet, so the load is left to
        // finish first.
        if (auto op = window->_loadOp; op && !op->isDone()) co_await platform::scene::AsTask(op);
        window = self.get();
        if (!window) co_return;
        const auto& handoff = window->_event ? window->_event->overlayHandoff() : nullptr;
        // When the origin scene is being unloaded, the board's unload is left out here.
        // UnloadOnExternalDestroy follows the same flag.
        const bool originUnloaded = handoff && handoff->originUnloaded;
        if (!originUnloaded && window->IsSceneLoaded(window->_sceneName))
            co_await platform::scene::AsTask(window->scenes()->UnloadScene(window->_sceneName));
    } catch (const std::exception& error) {
        platform::Log::Error("MiniMerge overlay: unloading the board failed: {}", error.what());
    }
    if (MiniMergeWindow* window = self.get()) co_await window->BaseClose();
}

void MiniMergeWindow::QueueReload() {
    // Reloading is refused before the window is shown, once a close is queued, or while another
    // reload runs, so two coroutines do not unload and load the same scene at once.
    if (_closeQueued || _reloading || !_shown) return;
    _reloading = true;
    Core::DebugExtension::ForgetWithReport(RunReload(platform::scene::Ref<MiniMergeWindow>(this)));
}

// Unloads the board and loads it again under the same name while the window stays open. Input
// stays suppressed throughout and is given back here only if the new load cannot start.
task::Task<void> MiniMergeWindow::RunReload(platform::scene::Ref<MiniMergeWindow> self) {
    try {
        MiniMergeWindow* window = self.get();
        if (!window) co_return;
        if (auto op = window->_loadOp; op && !op->isDone()) co_await platform::scene::AsTask(op);
        window = self.get();
        if (!window) co_return;
        if (window->IsSceneLoaded(window->_sceneName))
            co_await platform::scene::AsTask(window->scenes()->UnloadScene(window->_sceneName));
        window = self.get();
        if (!window) co_return;
        // A close may have been queued during the waits above; loading again would then bring back
        // a board that is about to be removed.
        if (!window->_closeQueued && window->_event) {
            window->ListenForReady();
            window->WriteHandoff();
            window->_loadOp = window->scenes()->LoadScene(window->_sceneName, platform::scene::LoadSceneMode::Additive);
            if (!window->_loadOp) {
                platform::Log::Error("MiniMerge overlay scene failed to start reloading.");
                window->Unsuppress("MiniMergeOverlay.reloadFailed");
                window->ClearHandoff();
                window->QueueClose();
            }
        }
    } catch (const std::exception& error) {
        platform::Log::Error("MiniMerge overlay: reloading the board failed: {}", error.what());
        if (MiniMergeWindow* window = self.get()) window->QueueClose();
    }
    // Cleared once the new load has been started, not finished. A reload asked for after that
    // waits on the new _loadOp before it unloads.
    if (MiniMergeWindow* window = self.get()) window->_reloading = false;
}

void MiniMergeWindow::HandleOriginSceneUnload(const Scenes::SceneUnloadMessage& message) {
    // Messages about other scenes are ignored, and an unknown origin matches nothing.
    if (_originSceneName.empty() || std::string(Scenes::SceneNames::ToName(message.sceneName())) != _originSceneName) return;
    // The flag must be set before QueueClose, because RunClose may read it as soon as it starts.
    if (_event && _event->overlayHandoff()) _event->overlayHandoff()->originUnloaded = true;
    QueueClose();
}

void MiniMergeWindow::Unsuppress(const char* source) {
    // Several paths end here, the failed load and OnDestroy among them. Only the first call
    // restores the state, so a later one cannot overwrite input settings changed since.
    if (!_isSuppressionActive) return;
    _isSuppressionActive = false;
    if (_interactionBlocker) _interactionBlocker->SetInputGroupState(EInputGroup::NonUi, _capturedNonUiState, source);
}

// Covers a window destroyed without RunClose having unloaded the board. After a normal close the
// scene is no longer loaded and nothing happens. The unload is started but not awaited, as the
// window will not be there to resume.
void MiniMergeWindow::UnloadOnExternalDestroy() {
    const auto& handoff = _event ? _event->overlayHandoff() : nullptr;
    if (handoff && handoff->originUnloaded) return;
    const std::string name = handoff && !handoff->sceneName.empty() ? handoff->sceneName : _sceneName;
    if (IsSceneLoaded(name)) scenes()->UnloadScene(name);
}

void MiniMergeWindow::OnDestroy() {
    // Subscriptions go first, so no scene message reaches the window during teardown. The base
    // OnDestroy comes last, as the steps before it still use the node and the event.
    _originUnloadSubscription.Dispose();
    _readySubscription.Dispose();
    Unsuppress("MiniMergeOverlay.destroy");
    UnloadOnExternalDestroy();
    Window::OnDestroy();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
