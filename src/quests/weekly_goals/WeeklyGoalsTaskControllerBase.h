#pragma once
#include "quests/weekly_goals/IWeeklyGoalsTaskController.h"

#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>

namespace Orchardy::Scripts::Quests {

class IWeeklyGoalsService;

// Registers its kind with the service when initialised; counts only while the
// service keeps it active, and deregisters when disposed.
class WeeklyGoalsTaskControllerBase : public IWeeklyGoalsTaskController, public di::IInitializable, public di::IDisposable {
public:
    using Interfaces = di::Interfaces<IWeeklyGoalsTaskController>;

    explicit WeeklyGoalsTaskControllerBase(std::shared_ptr<IWeeklyGoalsService> service);
    ~WeeklyGoalsTaskControllerBase() override;

    void Activate() override;
    void Deactivate() override;
    void Reset() override { OnReset(); }
    void Initialize() override;
    void Dispose() override;

    bool isActive() const { return _isActive; }

protected:
    // Subscribes to the watched source; add the subscription to `subscriptions()`.
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() {}
    virtual void OnReset() {}

    void Report(int32_t value);
    rx::CompositeDisposable& subscriptions() { return _subscriptions; }
    IWeeklyGoalsService* service() const { return _service.get(); }

private:
    std::shared_ptr<IWeeklyGoalsService> _service;
    rx::CompositeDisposable _subscriptions;
    bool _isActive = false;
    bool _isRegistered = false;
};

} // namespace Orchardy::Scripts::Quests
