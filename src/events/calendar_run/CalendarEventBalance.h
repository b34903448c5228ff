#pragma once
#include <memory>
#include <optional>

namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Events {

// A calendar event's remote balance: read on its first use once remote
// configuration has loaded, validated whole, and either accepted or reported
// and refused until the game starts again.
//
// `TSelf` names REMOTE_KEY, FEATURE (the report's "no <FEATURE>") and a static
// `Problems(const TData*)`, whose first entry the report quotes. Its source
// file includes CalendarEventBalanceRead.h and instantiates `data()`; a hook
// it hides must be reachable from the base (public, or the base a friend).
template <class TSelf, class TData>
class CalendarEventBalance {
public:
    // Null before remote configuration has loaded and when the balance was refused.
    const TData* data();
    bool isRead() const { return _isRead; }

protected:
    explicit CalendarEventBalance(std::shared_ptr<const Core::IRemoteConfigService> remoteConfig)
        : _remoteConfig(std::move(remoteConfig)) {}
    ~CalendarEventBalance() = default;
    CalendarEventBalance(const CalendarEventBalance&) = default;
    CalendarEventBalance& operator=(const CalendarEventBalance&) = default;

    void Read();
    // The record under REMOTE_KEY as one JSON value; a balance read otherwise hides it.
    static std::optional<TData> Fetch(const Core::IRemoteConfigService& remoteConfig);
    // Nothing; a balance that builds on what it accepted hides it.
    void OnAccepted() {}

    std::optional<TData> _data;

private:
    std::shared_ptr<const Core::IRemoteConfigService> _remoteConfig;
    bool _isRead = false;
};

} // namespace Orchardy::Scripts::Events
