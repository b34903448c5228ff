#pragma once

namespace Orchardy::Scripts::Orders {

// One pointer at a useful action on the merge screen. The hint service asks
// hints to show in its priority order; a hint decides for itself whether its
// situation holds right now.
class IHint {
public:
    virtual ~IHint() = default;
    // How long a hint shown on request stays before the service hides it.
    virtual float displayTimeSec() const { return 2.0f; }
    // Shows the hint if its situation holds now; returns whether it did.
    virtual bool TryShow() = 0;
    // Must be harmless when the hint is not shown.
    virtual void Hide() = 0;
};

} // namespace Orchardy::Scripts::Orders
