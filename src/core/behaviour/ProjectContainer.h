#pragma once

namespace di {
class Container;
}

namespace Orchardy::Scripts::Core {

// The slot that holds the project container for objects the container did
// not create. It lives in core so that core's own scene objects can inject
// themselves without reaching up to the installer that fills it.
class ProjectContainer {
public:
    // Set on every install; the game's project container lives as long as
    // the process. A stored container that ends (a test's, a finished run's)
    // is forgotten with it, so objects waking later find none instead of a
    // dangling one.
    static void Store(di::Container& container);
    // The last stored container, or null before the first install.
    static di::Container* Get() { return _diContainer; }

private:
    static di::Container* _diContainer;
};

} // namespace Orchardy::Scripts::Core
