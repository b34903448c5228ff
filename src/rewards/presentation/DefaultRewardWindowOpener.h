#pragma once
#include "rewards/presentation/IRewardWindowOpener.h"

namespace Orchardy::Scripts::Rewards {

// Opens the default reward window; the presentation config's fallback window.
class DefaultRewardWindowOpener final : public IRewardWindowOpener {
public:
    std::type_index windowType() const override;
    void Open(const std::shared_ptr<IRewardPromise>& promise, const std::shared_ptr<IRewardPresenter>& presenter,
              Core::IWindowService& windowService) override;
};

} // namespace Orchardy::Scripts::Rewards
