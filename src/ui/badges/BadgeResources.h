#pragma once
#include "core/content/HandleDisposable.h"
#include "platform/rx/Disposable.h"

#include <memory>
#include <string>

namespace Orchardy::Scripts::UI {

// The references on one loaded badge template: the loader's own and one per
// shown instance. The content handle goes back when the loader has let go and
// the last instance has been released.
class BadgeResources : public std::enable_shared_from_this<BadgeResources> {
public:
    // `name` ("<holder>/<address>") names the badge in the error of a late Acquire.
    BadgeResources(Core::ContentUtils::HandleDisposable<> handle, std::string name);
    BadgeResources(const BadgeResources&) = delete;
    BadgeResources& operator=(const BadgeResources&) = delete;

    // One more reference; throws std::logic_error naming the badge once the loader let go.
    rx::Disposable Acquire();
    // The loader's reference; later calls do nothing.
    void Dispose();
    bool isDisposed() const { return _disposed; }
    int instanceCount() const { return _count; }

private:
    void ReleaseOne();
    void ReleaseHandleWhenUnused();

    Core::ContentUtils::HandleDisposable<> _handle;
    std::string _name;
    int _count = 0;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::UI
