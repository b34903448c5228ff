#pragma once
#include "quests/daily/DailyQuestsData.h"

#include "platform/rx/Disposable.h"

#include <functional>
#include <vector>

namespace Orchardy::Scripts::Rewards {
class ICurrencyHolder;
class ICurrencyService;
} // namespace Orchardy::Scripts::Rewards

namespace Orchardy::Scripts::Quests {

class ITaskController {
public:
    virtual ~ITaskController() = default;
    // Follows the task (an object of the saved record) until it completes.
    virtual void RegisterTask(DailyQuestTaskData* task) = 0;
};

// Counts every fall of a storage's shown amount as spending and adds it to
// the followed tasks. Gains count nothing.
class SpendTasksController : public ITaskController {
public:
    SpendTasksController(Rewards::ICurrencyHolder& holder, std::function<void()> onTaskCompleted);
    ~SpendTasksController() override;
    SpendTasksController(const SpendTasksController&) = delete;
    SpendTasksController& operator=(const SpendTasksController&) = delete;

    void RegisterTask(DailyQuestTaskData* task) override;
    // Forgets every followed task (their day was replaced).
    void Clear() { _tasks.clear(); }
    size_t followedCount() const { return _tasks.size(); }

private:
    void ProgressInQuests(int delta);

    std::function<void()> _onTaskCompleted;
    std::vector<DailyQuestTaskData*> _tasks;
    int _lastAmount = 0;
    rx::Disposable _subscription;
};

class EnergyTasksController final : public SpendTasksController {
public:
    EnergyTasksController(Rewards::ICurrencyService& currency, std::function<void()> onTaskCompleted);
};

class GemTaskController final : public SpendTasksController {
public:
    GemTaskController(Rewards::ICurrencyService& currency, std::function<void()> onTaskCompleted);
};

} // namespace Orchardy::Scripts::Quests
