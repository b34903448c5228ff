#pragma once
#include "cloud/save/SaveChoice.h"
#include "core/save/ESaveLoadReason.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Connection.h"

#include "platform/task/Task.h"

#include <memory>
#include <typeindex>

namespace platform::scene {
class SceneManager;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Cloud {
class CloudSaveState;
class SaveChoiceResolver;
} // namespace Orchardy::Scripts::Cloud

namespace Orchardy::Scripts::CloudSave {

// Once another device has taken over the cloud copy, this process must not
// keep playing: the conflict window stays on screen, and comes back whenever
// it is closed, until the player restarts. It waits for focus and for a
// window canvas, so a conflict found in the background or before the
// interface exists is shown as soon as it can be. When the conflict is
// between two copies of this player's progress (found at boot or by a
// refused upload), the window offers both and the player's pick settles it:
// "This device" goes on playing, "Cloud" restarts onto the cloud's copy.
class CloudConflictPresenter final : public di::IInitializable, public di::IDisposable {
public:
    // `onConflict` is the mirror's conflict stream.
    CloudConflictPresenter(rx::Observable<Core::ESaveLoadReason> onConflict, std::shared_ptr<Core::IWindowService> windows,
                           platform::FrameLoop& loop, platform::scene::SceneManager& scenes,
                           std::shared_ptr<Cloud::CloudSaveState> state = nullptr,
                           std::shared_ptr<Cloud::SaveChoiceResolver> resolver = nullptr);
    ~CloudConflictPresenter() override;

    void Initialize() override;
    void Dispose() override;

    void HandleConflict(Core::ESaveLoadReason reason);
    void HandleFocusGained();
    void HandleSceneLoaded();
    void HandleWindowGone();
    void TryShow();
    // The player's pick in the window; ignored while one is being sent.
    void HandleChoice(Cloud::ESaveCopy copy);

    bool pending() const { return _pending; }
    bool shown() const { return _shown; }
    bool choosing() const { return _choosing; }

private:
    task::Task<void> ChooseAsync(Cloud::ESaveCopy copy);
    bool ChoicePending() const;

    rx::Observable<Core::ESaveLoadReason> onConflict_;
    std::shared_ptr<Core::IWindowService> windows_;
    platform::FrameLoop& loop_;
    platform::scene::SceneManager& scenes_;

    rx::CompositeDisposable _collector;
    rx::Disposable conflictSubscription_;
    platform::scene::Connection sceneLoaded_;
    platform::FrameLoop::Handle focus_;
    std::shared_ptr<Cloud::CloudSaveState> state_;
    std::shared_ptr<Cloud::SaveChoiceResolver> resolver_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::type_index _windowType;
    bool _choosing = false;
    // The choice was settled for this device: the window is not brought back.
    bool _settled = false;
    // A pick that did not settle closes the window to open it afresh.
    bool _reopen = false;
    bool _pending = false;
    bool _shown = false;
};

} // namespace Orchardy::Scripts::CloudSave
