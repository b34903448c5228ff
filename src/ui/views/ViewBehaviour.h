#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/task/CancellationToken.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

class IWindowService;
class IToastService;
namespace Audio {
class ISoundService;
}

// The scene-object side every view shares: the services it is given when
// the view factories' container creates it, the collector of its
// subscriptions and a token of its lifetime, both ending with the object.
class ViewBehaviour : public platform::scene::Component {
public:
    // Called by the container that instantiates the view, before Awake.
    virtual void Construct(di::Resolver& resolver);

    rx::CompositeDisposable& collector() { return collector_; }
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

private:
    std::shared_ptr<IWindowService> _windowService;
    std::shared_ptr<Audio::ISoundService> _soundService;
    std::shared_ptr<IToastService> _toastService;
    rx::CompositeDisposable collector_;
};

} // namespace Orchardy::Scripts::Core
