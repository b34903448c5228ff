#pragma once

namespace Orchardy::Scripts::Core::States {

// The one-time reset flow for old saves, asked once after "MainScene" loaded.
// Optional: without a binding no reset ever starts.
class IHardResetService {
public:
    virtual ~IHardResetService() = default;
    // True when the reset flow started and now owns the screen.
    virtual bool CheckForReset() = 0;
};

} // namespace Orchardy::Scripts::Core::States
