#pragma once
#include <string>

namespace Orchardy::Scripts::Core {

// What the warm-up needs to know of the running device.
struct GraphicsDeviceInfo {
    std::string platform;
    // Name of the graphics interface in use.
    std::string graphicsDeviceType;
    bool supportsParallelPipelineCreation = false;
};

} // namespace Orchardy::Scripts::Core
