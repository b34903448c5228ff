#pragma once
#include <string>

namespace Orchardy::Scripts::Core {

// Pipeline states recorded for one platform and one graphics interface,
// prepared as background work once started.
class IGraphicsStateCollection {
public:
    virtual ~IGraphicsStateCollection() = default;
    virtual std::string runtimePlatform() const = 0;
    virtual std::string graphicsDeviceType() const = 0;
    virtual void WarmUpAsync() = 0;
    virtual bool isWarmupCompleted() const = 0;
    virtual int completedWarmupCount() const = 0;
    virtual int totalGraphicsStateCount() const = 0;
};

} // namespace Orchardy::Scripts::Core
