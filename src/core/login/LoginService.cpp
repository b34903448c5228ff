#include "core/login/LoginService.h"

#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ITimeService.h"
#include "core/time/ServerTime.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::Core {

void LoginService::RegisterPersistence(PersistentRegistry& registry) {
    registry.Auto<LoginService>("LoginService").Field("_lastLogin", &LoginService::_lastLogin);
}

std::shared_ptr<LoginService> LoginService::Create(di::Resolver& resolver) {
    return std::make_shared<LoginService>(resolver.Resolve<ITimeService>());
}

LoginService::LoginService(std::shared_ptr<ITimeService> timeService, platform::FrameLoop* loop)
    : _timeService(std::move(timeService)), _loop(loop ? loop : platform::FrameLoop::Current()) {}

LoginService::~LoginService() = default;

void LoginService::Initialize() {
    // A first run counts as coming back after a day, so first-day rewards start at once.
    if (_lastLogin.IsZero()) _lastLogin = ServerTime::UtcNow() - std::chrono::hours(24);
    if (_loop) {
        _pauseSub = _loop->OnPause([this](bool paused) {
            if (!paused) ReportLogin();
        });
    } else {
        platform::Log::Warning("[LoginService] no frame loop: returns from the background are not reported");
    }
    if (_timeService) {
        _timeService->onDayAdvanceRx().Subscribe([this](const rx::Unit&) { ReportLogin(); }).AddTo(_disposables);
    } else {
        platform::Log::Warning("[LoginService] no time service: midnights while playing are not reported");
    }
    ReportLogin();
}

void LoginService::Dispose() {
    _pauseSub.Reset();
    _disposables.Dispose();
}

void LoginService::ReportLogin() {
    const DateTime now = ServerTime::UtcNow();
    const int64_t days = (DateOf(now) - DateOf(_lastLogin)).count() / kDayTicks;
    const TimeSpan span = now - _lastLogin;
    _lastLogin = now; // written with the next save of the global group
    // A clock that moved back still counts as a new day rather than none.
    _daysSinceLastLoginRx.SetValueAndForceNotify(days < 0 ? 1 : static_cast<int>(days));
    _loginTimeRx.SetValueAndForceNotify(now);
    _timeSinceLastLoginRx.SetValueAndForceNotify(span < TimeSpan::zero() ? TimeSpan::zero() : span);
}

} // namespace Orchardy::Scripts::Core
