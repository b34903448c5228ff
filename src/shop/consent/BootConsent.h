#pragma once
#include "shop/consent/IBootConsent.h"

#include "platform/task/CompletionSource.h"

namespace platform {
class FrameLoop;
}
namespace platform::ads {
class IAdMediation;
}

namespace Orchardy::Scripts::Shop {

// Starts the SDK's consent flow in its "show if required" mode and waits for
// the answer, checking once a frame, for as long as the boot allows. The ad
// service later hands its own flow to the SDK, which knows by then whether
// the player has answered.
class BootConsent final : public IBootConsent {
public:
    static constexpr int64_t BUDGET_MS = 60000;

    BootConsent(platform::ads::IAdMediation& sdk, platform::FrameLoop& loop);

    task::Task<platform::ads::ConsentStatus> ShowIfRequiredAsync(RemainingMs remainingMs) override;

private:
    platform::ads::IAdMediation& _sdk;
    platform::FrameLoop& _loop;
    task::CompletionSource<platform::ads::ConsentStatus> _source;
};

} // namespace Orchardy::Scripts::Shop
