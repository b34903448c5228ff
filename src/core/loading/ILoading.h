#pragma once
#include "core/loading/ELoadingState.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"

namespace Orchardy::Scripts::Core {

// A service the boot loop waits for. It goes None -> Loading when its work
// starts and Loading -> Loaded when it can be used or has given up; only a
// retry (IRetryableLoading) may take it from Loaded back to Loading.
class ILoading {
public:
    virtual ~ILoading() = default;
    virtual const rx::IReadOnlyReactiveProperty<ELoadingState>& loadingState() const = 0;
};

} // namespace Orchardy::Scripts::Core
