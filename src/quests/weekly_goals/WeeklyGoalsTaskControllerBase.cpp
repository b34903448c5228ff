/*
 * Ties a task controller's life to the service: registering it under its kind, switching its
 * counting on and off, and passing progress on.
 */
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

#include "quests/weekly_goals/IWeeklyGoalsService.h"

namespace Orchardy::Scripts::Quests {

WeeklyGoalsTaskControllerBase::WeeklyGoalsTaskControllerBase(std::shared_ptr<IWeeklyGoalsService> service)
    : _service(std::move(service)) {}

// Each concrete controller disposes in its own destructor, while its kind is still known.
WeeklyGoalsTaskControllerBase::~WeeklyGoalsTaskControllerBase() = default;

void WeeklyGoalsTaskControllerBase::Initialize() {
    if (!_service || _isRegistered) return;
    // Set before the call, so a nested Initialize does not register again.
    _isRegistered = true;
    _service->RegisterTaskController(type(), this);
}

void WeeklyGoalsTaskControllerBase::Activate() {
    if (_isActive) return;
    _isActive = true;
    OnActivate();
}

void WeeklyGoalsTaskControllerBase::Deactivate() {
    if (!_isActive) return;
    _isActive = false;
    // Subscriptions go first, so OnDeactivate runs with the sources already cut off; Clear leaves
    // the collection usable for the next Activate.
    _subscriptions.Clear();
    OnDeactivate();
}

void WeeklyGoalsTaskControllerBase::Report(int32_t value) {
    if (_service) _service->ReportProgress(type(), value);
}

void WeeklyGoalsTaskControllerBase::Dispose() {
    // Deactivating first lets OnDeactivate run while the controller is still registered.
    Deactivate();
    if (_isRegistered && _service) _service->DeregisterTaskController(type());
    _isRegistered = false;
    _subscriptions.Dispose();
}

} // namespace Orchardy::Scripts::Quests
