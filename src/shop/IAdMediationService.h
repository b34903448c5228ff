#pragma once
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"

namespace Orchardy::Scripts::Shop {

// The advert service as the boot waits for it: it loads like any service and
// can be asked to start its SDK again after a failed or stalled start (it
// runs its start through a RetryGuard, so only one attempt is ever in flight).
class IAdMediationService : public Core::ILoading, public Core::IRetryableLoading {};

} // namespace Orchardy::Scripts::Shop
