#pragma once
#include "core/windows/WindowData.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {
class IRewardPromise;
class IRewardPresenter;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

// A weekly goals container shown in its chest window: the container's promise,
// its presenter and which chest opens (the final milestone's or the stars').
struct WeeklyGoalsRewardWindowData : Core::WindowData {
    WeeklyGoalsRewardWindowData(std::shared_ptr<Rewards::IRewardPromise> promise,
                                std::shared_ptr<Rewards::IRewardPresenter> presenter, bool isFinalMilestoneChest)
        : promise(std::move(promise)), presenter(std::move(presenter)), isFinalMilestoneChest(isFinalMilestoneChest) {}
    std::shared_ptr<Rewards::IRewardPromise> promise;
    std::shared_ptr<Rewards::IRewardPresenter> presenter;
    bool isFinalMilestoneChest = false;
};

} // namespace Orchardy::Scripts::Quests
