#pragma once
#include "core/behaviour/GameBehaviour.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/task/CancellationToken.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

// Lets every GameBehaviour's injection read the window, sound and toast
// services; the views call it themselves, the composition root at install.
void InstallGameBehaviourServices();

// The scene-object side every view shares: a GameBehaviour, so it is given
// the window, sound and toast services when a container creates it (or when
// it wakes, from the project container), with the collector of its
// subscriptions and a token of its lifetime, both ending with the object.
class ViewBehaviour : public GameBehaviour {
public:
    ViewBehaviour();

    // Called by the container that instantiates the view, before Awake.
    void Construct(di::Resolver& resolver) override;

    rx::CompositeDisposable& collector() { return ReactiveBehavior::collector; }
    // Cancelled when the view's object is destroyed; the component's own
    // destroy token, also what its coroutines take as their task::Lifetime.
    task::CancellationToken lifetimeToken() const { return destroyCancellationToken(); }

protected:
    // Each is null when it is not bound (views made outside the game).
    const std::shared_ptr<IWindowService>& windowService() const { return _windowService; }
    const std::shared_ptr<Audio::ISoundService>& soundService() const { return _soundService; }
    const std::shared_ptr<IToastService>& toastService() const { return _toastService; }

    // Plays a clip when a sound service is bound; views made in tests have none.
    void PlaySound(const char* clip) const;

    void OnDestroy() override;
};

} // namespace Orchardy::Scripts::Core
