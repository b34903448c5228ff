#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/task/CancellationToken.h"
#include "platform/task/CancellationTokenSource.h"

#include <memory>
#include <vector>

namespace Orchardy::Scripts::Core {

// A scene object whose subscriptions and pending work end with it: whatever
// goes into `collector` is disposed and `cts` is cancelled when it is destroyed.
class ReactiveBehavior : public platform::scene::Component {
public:
    rx::CompositeDisposable collector;
    task::CancellationTokenSource cts;

    bool isDestroyed() const { return isDestroyed_; }

    // A token that ends with this object and with `token`. A token that can
    // never be cancelled gives the object's own source.
    task::CancellationTokenSource& GetLinkedTokenSource(const task::CancellationToken& token);
    task::CancellationToken AddToken(const task::CancellationToken& token);

protected:
    // Overrides call this one.
    void OnDestroy() override;

private:
    bool isDestroyed_ = false;
    std::vector<std::unique_ptr<task::CancellationTokenSource>> linkedSources_;
};

} // namespace Orchardy::Scripts::Core
