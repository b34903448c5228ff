/*
 * Reports a login day whenever the server's UTC date has passed the last counted one. Activation,
 * the end of a pause and a day change in the service all lead to Check(), which may run any number
 * of times a day because the stored date lets only the first one through.
 */
#include "quests/weekly_goals/LoginDaysTaskController.h"

#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "quests/weekly_goals/IWeeklyGoalsService.h"

namespace Orchardy::Scripts::Quests {

LoginDaysTaskController::LoginDaysTaskController(std::shared_ptr<IWeeklyGoalsService> service,
                                                 std::shared_ptr<Core::ISaveService> saveService, platform::FrameLoop* loop)
    : WeeklyGoalsTaskControllerBase(std::move(service)), _saveService(std::move(saveService)),
      _loop(loop ? loop : platform::FrameLoop::Current()) {}

LoginDaysTaskController::~LoginDaysTaskController() { Dispose(); }

void LoginDaysTaskController::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Auto<LoginDaysTaskController>("LoginDaysTaskController").Field("_lastLoginDate", &LoginDaysTaskController::_lastLoginDate);
}

void LoginDaysTaskController::OnActivate() {
    Check();
    if (_loop)
        _pauseSub = _loop->OnPause([this](bool paused) {
            if (!paused) Check();
        });
    if (service()) service()->onDayAdvancedRx().Subscribe([this](const rx::Unit&) { Check(); }).AddTo(subscriptions());
}

// The pause handle is kept outside subscriptions(), so it is released separately here.
void LoginDaysTaskController::OnDeactivate() { _pauseSub.Reset(); }

// The check after the week's reactivation then counts the new week's first day.
void LoginDaysTaskController::OnReset() {
    // Yesterday's date lets today count again: a reset on the 10th stores the 9th, and the next
    // Check() reports 1.
    _lastLoginDate = Core::DateOf(Core::ServerTime::UtcNow()) - Core::TimeSpan(Core::kDayTicks);
    if (_saveService) _saveService->Save(*this, Core::ESaveLoadReason::None);
}

void LoginDaysTaskController::Check() {
    const Core::DateTime today = Core::DateOf(Core::ServerTime::UtcNow());
    if (today <= Core::DateOf(_lastLoginDate)) return;
    // Stored before reporting, so a nested Check() during Report would find the day already
    // counted.
    _lastLoginDate = today;
    Report(1);
}

} // namespace Orchardy::Scripts::Quests
