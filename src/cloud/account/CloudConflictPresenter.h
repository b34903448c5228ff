#pragma once
#include "core/save/ESaveLoadReason.h"

#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/scene/Connection.h"

#include <memory>
#include <typeindex>

namespace platform::scene {
class SceneManager;
}
namespace Orchardy::Scripts::Core {
class IWindowService;
}

namespace Orchardy::Scripts::CloudSave {

// Once another device has taken over the cloud copy, this process must not
// keep playing: the conflict window stays on screen, and comes back whenever
// it is closed, until the player restarts. It waits for focus and for a
// window canvas, so a conflict found in the background or before the
// interface exists is shown as soon as it can be.
class CloudConflictPresenter final : public di::IInitializable, public di::IDisposable {
public:
    // `onConflict` is the mirror's conflict stream.
    CloudConflictPresenter(rx::Observable<Core::ESaveLoadReason> onConflict, std::shared_ptr<Core::IWindowService> windows,
                           platform::FrameLoop& loop, platform::scene::SceneManager& scenes);
    ~CloudConflictPresenter() override;

    void Initialize() override;
    void Dispose() override;

    void HandleConflict(Core::ESaveLoadReason reason);
    void HandleFocusGained();
    void HandleSceneLoaded();
    void HandleWindowGone();
    void TryShow();

    bool pending() const { return _pending; }
    bool shown() const { return _shown; }

private:
    rx::Observable<Core::ESaveLoadReason> onConflict_;
    std::shared_ptr<Core::IWindowService> windows_;
    platform::FrameLoop& loop_;
    platform::scene::SceneManager& scenes_;

    rx::CompositeDisposable _collector;
    rx::Disposable conflictSubscription_;
    platform::scene::Connection sceneLoaded_;
    platform::FrameLoop::Handle focus_;
    std::type_index _windowType;
    bool _pending = false;
    bool _shown = false;
};

} // namespace Orchardy::Scripts::CloudSave
