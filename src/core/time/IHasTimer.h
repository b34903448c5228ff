#pragma once

namespace Orchardy::Scripts::Core {

class IReadOnlyTimer;

// Something that exposes its countdown (the energy storage, for one).
class IHasTimer {
public:
    virtual ~IHasTimer() = default;
    virtual const IReadOnlyTimer& timer() const = 0;
};

} // namespace Orchardy::Scripts::Core
