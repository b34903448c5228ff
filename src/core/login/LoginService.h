#pragma once
#include "core/login/ILoginService.h"
#include "core/save/IAutoPersistent.h"
#include "platform/core/FrameLoop.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>

namespace di {
class Resolver;
}

namespace Orchardy::Scripts::Core {

class ITimeService;
class PersistentRegistry;

// Remembers the last login (saved as "LoginService/_lastLogin") and reports
// what passed since, on the game clock. Its initialise hook must run after
// the save service has loaded the global group.
class LoginService final : public ILoginService,
                           public IAutoPersistent,
                           public di::IInitializable,
                           public di::IDisposable {
public:
    using Interfaces = di::Interfaces<ILoginService>;

    static void RegisterPersistence(PersistentRegistry& registry);
    static std::shared_ptr<LoginService> Create(di::Resolver& resolver);

    // Follows pause events of `loop`, the current frame loop when null.
    LoginService(std::shared_ptr<ITimeService> timeService, platform::FrameLoop* loop = nullptr);
    ~LoginService() override;

    const rx::IReadOnlyReactiveProperty<int>& daysSinceLastLoginRx() const override { return _daysSinceLastLoginRx; }
    const rx::IReadOnlyReactiveProperty<TimeSpan>& timeSinceLastLoginRx() const override {
        return _timeSinceLastLoginRx;
    }
    const rx::IReadOnlyReactiveProperty<DateTime>& loginTimeRx() const override { return _loginTimeRx; }

    void OnLoaded(int saveVersion) override { (void)saveVersion; }
    void Initialize() override;
    void Dispose() override;

private:
    void ReportLogin();

    DateTime _lastLogin{};
    rx::ReactiveProperty<int> _daysSinceLastLoginRx{0};
    rx::ReactiveProperty<TimeSpan> _timeSinceLastLoginRx{TimeSpan::zero()};
    rx::ReactiveProperty<DateTime> _loginTimeRx{DateTime{}};
    std::shared_ptr<ITimeService> _timeService;
    platform::FrameLoop* _loop;
    platform::FrameLoop::Handle _pauseSub;
    rx::CompositeDisposable _disposables;
};

} // namespace Orchardy::Scripts::Core
