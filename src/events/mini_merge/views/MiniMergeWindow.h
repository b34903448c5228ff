#pragma once
#include "events/mini_merge/overlay/MiniMergeSceneResolver.h"
#include "events/mini_merge/overlay/MiniMergeWindowData.h"

#include "core/input/EInputGroupState.h"
#include "ui/windows/Window.h"

#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>

namespace di {
class Resolver;
}
namespace platform::scene {
class ComponentSettings;
class SceneLoadOperation;
class SceneManager;
} // namespace platform::scene
namespace platform::ui {
class CanvasGroup;
}
namespace Orchardy::Scripts::Core::Input {
class IInteractionBlockerService;
}
namespace Orchardy::Scripts::Core::Scenes {
class SceneUnloadMessage;
}

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;

// Hosts the active event's board: loads the board scene additively over the
// screen it was opened from, keeps that screen's world input off while the
// board is up, reveals the board from white once its scene announces itself,
// and unloads it again when the window closes.
//
// Template settings: "whiteCover" (node path of a canvas group),
// "whiteFadeInDuration", "whiteHoldDuration", "whiteFadeOutDuration" (seconds).
class MiniMergeWindow final : public Core::Window<MiniMergeWindowData> {
public:
    explicit MiniMergeWindow(platform::scene::ComponentSettings& settings);

    void Construct(di::Resolver& resolver) override;
    // `scenes` null: the scene manager of the window's own scene.
    void Construct(std::shared_ptr<MiniMergeEventDirectory> directory,
                   std::shared_ptr<Core::Input::IInteractionBlockerService> interactionBlocker, std::weak_ptr<di::Resolver> container,
                   platform::scene::SceneManager* scenes = nullptr);

    void Setup(const MiniMergeWindowData& data) override;
    task::Task<void> OnSetupDone() override;
    void OnShowed() override;
    task::Task<void> CloseWindow() override;

    void QueueClose();
    void QueueReload();
    task::Task<void> CoverWithWhite();

    const std::string& sceneName() const { return _sceneName; }
    bool isSuppressionActive() const { return _isSuppressionActive; }
    bool closeQueued() const { return _closeQueued; }
    platform::ui::CanvasGroup* whiteCover() const { return _whiteCover.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static task::Task<void> RunClose(platform::scene::Ref<MiniMergeWindow> self);
    static task::Task<void> RunReload(platform::scene::Ref<MiniMergeWindow> self);
    static task::Task<void> RevealFromWhite(platform::scene::Ref<MiniMergeWindow> self, task::CancellationToken token);

    platform::scene::SceneManager* scenes() const;
    bool IsSceneLoaded(const std::string& name) const;
    std::string TryFindLoadedMiniMergeScene() const;
    std::string ResolveSceneName() const;
    void WriteHandoff();
    void ClearHandoff();
    void ListenForReady();
    void HandleOverlayReady();
    void EnableOverlayCamera();
    void HandleOriginSceneUnload(const Core::Scenes::SceneUnloadMessage& message);
    void Unsuppress(const char* source);
    void UnloadOnExternalDestroy();
    task::Task<void> BaseClose();

    std::shared_ptr<MiniMergeEventDirectory> _directory;
    MiniMergeSpecialEventBase* _event = nullptr;
    std::optional<MiniMergeSceneResolver> _sceneResolver;
    std::shared_ptr<Core::Input::IInteractionBlockerService> _interactionBlocker;
    std::weak_ptr<di::Resolver> _originContainer;
    platform::scene::SceneManager* _scenes = nullptr;
    std::string _originSceneName;
    // The game's, which its scene changes go through; null for a window
    // constructed from its services alone, which then hears of none.
    std::shared_ptr<rx::MessageBroker> _broker;
    rx::Disposable _originUnloadSubscription;
    rx::Disposable _readySubscription;
    bool _isDeadEvent = true;
    Core::Input::EInputGroupState _capturedNonUiState{};
    bool _isSuppressionActive = false;
    std::string _sceneName;
    bool _closeQueued = false;
    bool _shown = false;
    bool _reloading = false;
    std::shared_ptr<platform::scene::SceneLoadOperation> _loadOp;
    std::string _whiteCoverPath;
    platform::scene::Ref<platform::ui::CanvasGroup> _whiteCover;
    float _whiteFadeInDuration = 0.35f;
    float _whiteHoldDuration = 0.3f;
    float _whiteFadeOutDuration = 0.5f;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
