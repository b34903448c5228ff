/*
 * Turns drops in a currency amount into progress on the followed tasks. The subscription compares
 * each new amount with the last one, and ProgressInQuests applies the difference to every followed
 * task; those that reach their target leave the list before the callback runs. The tasks are raw
 * pointers, so the owner must clear them before the saved days go away.
 */
#include "quests/daily/DailyQuestsTaskControllers.h"

#include "rewards/currency/ICurrencyHolder.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"

#include <algorithm>

namespace Orchardy::Scripts::Quests {

SpendTasksController::SpendTasksController(Rewards::ICurrencyHolder& holder, std::function<void()> onTaskCompleted)
    : _onTaskCompleted(std::move(onTaskCompleted)), _lastAmount(holder.amountRx().Value()) {
    _subscription = holder.amountRx().AsObservable().Subscribe([this](int32_t amount) {
        if (_lastAmount - amount > 0) ProgressInQuests(_lastAmount - amount);
        // Updated on gains as well: after 50, 30, 45, 40 the tasks got 20 and then 5, not a drop
        // measured from an old amount.
        _lastAmount = amount;
    });
}

SpendTasksController::~SpendTasksController() { _subscription.Dispose(); }

void SpendTasksController::RegisterTask(DailyQuestTaskData* task) {
    if (task && std::find(_tasks.begin(), _tasks.end(), task) == _tasks.end()) _tasks.push_back(task);
}

void SpendTasksController::ProgressInQuests(int delta) {
    std::vector<DailyQuestTaskData*> done;
    for (DailyQuestTaskData* task : _tasks) {
        const int sum = task->currentValue + delta;
        // The stored value is capped while the uncapped sum decides completion: 190 + 30 against
        // 200 stores 200 and completes.
        task->currentValue = std::min(sum, task->targetValue);
        if (sum >= task->targetValue) {
            task->isCompleted = true;
            done.push_back(task);
        }
    }
    if (done.empty()) return;
    // Removed only after the loop, since erasing inside it would invalidate its iterators.
    std::erase_if(_tasks, [&](DailyQuestTaskData* t) { return std::find(done.begin(), done.end(), t) != done.end(); });
    // After the pass, so a red-dot check sees every task this spending completed.
    if (_onTaskCompleted)
        for (size_t i = 0; i < done.size(); ++i) _onTaskCompleted();
}

EnergyTasksController::EnergyTasksController(Rewards::ICurrencyService& currency, std::function<void()> onTaskCompleted)
    : SpendTasksController(currency.energyStorage(), std::move(onTaskCompleted)) {}

GemTaskController::GemTaskController(Rewards::ICurrencyService& currency, std::function<void()> onTaskCompleted)
    : SpendTasksController(currency.gemsStorage(), std::move(onTaskCompleted)) {}

} // namespace Orchardy::Scripts::Quests
