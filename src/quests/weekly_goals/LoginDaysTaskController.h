#pragma once
#include "quests/weekly_goals/WeeklyGoalsTaskControllerBase.h"

#include "core/save/IAutoPersistent.h"
#include "core/time/DateTime.h"
#include "platform/core/FrameLoop.h"

namespace Orchardy::Scripts::Core {
class ISaveService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Quests {

// One login day per UTC date later than the last counted one (saved as
// "LoginDaysTaskController/_lastLoginDate"): at activation, at each return
// from pause and at each day step of the weekly goals. A clock moved back
// counts nothing until it passes the last counted date again.
class LoginDaysTaskController final : public WeeklyGoalsTaskControllerBase, public Core::IAutoPersistent {
public:
    LoginDaysTaskController(std::shared_ptr<IWeeklyGoalsService> service, std::shared_ptr<Core::ISaveService> saveService,
                            platform::FrameLoop* loop = nullptr);
    ~LoginDaysTaskController() override;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    EWeeklyGoalsTaskType type() const override { return EWeeklyGoalsTaskType::LoginDays; }
    void OnLoaded(int saveVersion) override { (void)saveVersion; }

    Core::DateTime lastLoginDate() const { return _lastLoginDate; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnReset() override;

private:
    void Check();

    Core::DateTime _lastLoginDate{};
    std::shared_ptr<Core::ISaveService> _saveService;
    platform::FrameLoop* _loop;
    platform::FrameLoop::Handle _pauseSub;
};

} // namespace Orchardy::Scripts::Quests
