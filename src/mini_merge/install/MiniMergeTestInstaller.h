#pragma once

namespace di {
class Container;
}
namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::MiniMerge {

// The stand-alone board scene's own bindings, in place of a host: the
// scene's UI event system, the interaction service that takes the scene's
// interactions, and a sound service that plays nothing.
class MiniMergeTestInstaller {
public:
    // `eventSystemNode` carries the scene's GlobalEventSystem (may be null).
    static void InstallBindings(di::Container& container, platform::scene::Node* eventSystemNode);
};

} // namespace Orchardy::Scripts::MiniMerge
