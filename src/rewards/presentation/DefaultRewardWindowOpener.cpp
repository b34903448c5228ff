/*
 * Opens the default reward window through the window service, packing the promise and its
 * presenter into the window's data, and names the key for that window.
 */
#include "rewards/presentation/DefaultRewardWindowOpener.h"

#include "rewards/presentation/DefaultRewardWindowData.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

namespace Orchardy::Scripts::Rewards {

// Built from the same data type that Open passes to OpenFor; the two must change together, or the
// key would name another window.
std::type_index DefaultRewardWindowOpener::windowType() const { return Core::WindowKey<DefaultRewardWindowData>(); }

void DefaultRewardWindowOpener::Open(const std::shared_ptr<IRewardPromise>& promise,
                                     const std::shared_ptr<IRewardPresenter>& presenter,
                                     Core::IWindowService& windowService) {
    // The presentation waits for the close, not for the open.
    Core::DebugExtension::ForgetWithReport(windowService.OpenFor<DefaultRewardWindowData>(
        DefaultRewardWindowData(promise, presenter), "RewardPresenterConfig.ShowWindow"));
}

} // namespace Orchardy::Scripts::Rewards
