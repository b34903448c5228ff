#pragma once
#include <memory>
#include <typeindex>

namespace Orchardy::Scripts::Core { class IWindowService; }

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;
class IRewardPresenter;

// Names one reward window: the key the window service tracks it by, and how
// it is opened for a promise (the open is started, not awaited).
class IRewardWindowOpener {
public:
    virtual ~IRewardWindowOpener() = default;
    virtual std::type_index windowType() const = 0;
    virtual void Open(const std::shared_ptr<IRewardPromise>& promise, const std::shared_ptr<IRewardPresenter>& presenter,
                      Core::IWindowService& windowService) = 0;
};

} // namespace Orchardy::Scripts::Rewards
