#pragma once
#include "core/windows/WindowData.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {

class IRewardPromise;
class IRewardPresenter;

// Data of the default reward window: the promise shown and its presenter.
struct DefaultRewardWindowData : Core::WindowData {
    DefaultRewardWindowData(std::shared_ptr<IRewardPromise> promise, std::shared_ptr<IRewardPresenter> presenter)
        : promise(std::move(promise)), presenter(std::move(presenter)) {}
    std::shared_ptr<IRewardPromise> promise;
    std::shared_ptr<IRewardPresenter> presenter;
};

} // namespace Orchardy::Scripts::Rewards
