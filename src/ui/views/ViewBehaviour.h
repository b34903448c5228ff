#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

class IWindowService;

// The scene-object side every view shares: the services it is given when
// the view factories' container creates it, and the collector of its
// subscriptions, which ends with the object.
class ViewBehaviour : public platform::scene::Component {
public:
    // Called by the container that instantiates the view, before Awake.
    virtual void Construct(di::Resolver& resolver);

    rx::CompositeDisposable& collector() { return collector_; }

protected:
    // Null when no window service is bound (views made outside the game).
    const std::shared_ptr<IWindowService>& windowService() const { return _windowService; }

    void OnDestroy() override;

private:
    std::shared_ptr<IWindowService> _windowService;
    rx::CompositeDisposable collector_;
};

} // namespace Orchardy::Scripts::Core
