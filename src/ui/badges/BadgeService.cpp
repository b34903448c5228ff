#include "ui/badges/BadgeService.h"

#include "ui/reporting/DebugExtension.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::UI {

rx::Disposable BadgeService::Register(std::shared_ptr<const BadgeRegistration> registration) {
    if (!registration) throw std::invalid_argument("registration");
    auto withdraw = [this, alive = alive_, weak = std::weak_ptr<const BadgeRegistration>(registration)] {
        if (!*alive) return;
        if (auto r = weak.lock()) Unregister(r);
    };
    Key key{registration->holder, registration->address};
    auto found = _registrations.find(key);
    if (found != _registrations.end() && found->second == registration) return rx::Disposable::Create(withdraw);
    _registrations[std::move(key)] = registration;
    NotifyHolders(*registration);
    return rx::Disposable::Create(withdraw);
}

void BadgeService::Unregister(const std::shared_ptr<const BadgeRegistration>& registration) {
    if (!IsCurrent(registration)) return;
    _registrations.erase({registration->holder, registration->address});
    NotifyHolders(*registration);
}

bool BadgeService::IsCurrent(const std::shared_ptr<const BadgeRegistration>& registration) const {
    if (!registration) return false;
    auto found = _registrations.find({registration->holder, registration->address});
    return found != _registrations.end() && found->second == registration;
}

BadgeService::Snapshot BadgeService::GetSnapshot(EBadgeHolderType holder) const {
    ValidateHolder(holder);
    Snapshot snapshot;
    for (const auto& [key, registration] : _registrations)
        if (key.first == holder) snapshot.push_back(registration);
    std::stable_sort(snapshot.begin(), snapshot.end(), [](const auto& a, const auto& b) {
        if (a->priority != b->priority) return a->priority > b->priority;
        return a->address < b->address;  // std::string compares code units
    });
    return snapshot;
}

rx::Disposable BadgeService::AttachHolder(EBadgeHolderType holder, SnapshotCallback onChanged) {
    ValidateHolder(holder);
    if (!onChanged) throw std::invalid_argument("onChanged");
    const int id = ++_nextHolderId;
    _holders[id] = {holder, std::move(onChanged)};
    QueueHolderSnapshot(id, GetSnapshot(holder), fmt::format("{}: initial snapshot", ToString(holder)));
    DispatchNotifications();
    return rx::Disposable::Create([this, alive = alive_, id] {
        if (*alive) _holders.erase(id);
    });
}

void BadgeService::QueueHolderSnapshot(int holderId, Snapshot snapshot, std::string context) {
    _notifications.emplace_back(
        [this, holderId, snapshot = std::move(snapshot)] {
            auto found = _holders.find(holderId);
            if (found == _holders.end()) return;
            // A copy: the callback may detach itself while it runs.
            const SnapshotCallback callback = found->second.second;
            callback(snapshot);
        },
        std::move(context));
}

void BadgeService::NotifyHolders(const BadgeRegistration& registration) {
    const Snapshot snapshot = GetSnapshot(registration.holder);
    const std::string context = fmt::format("{}/{}: changed", ToString(registration.holder), registration.address);
    for (const auto& [id, entry] : _holders)
        if (entry.first == registration.holder) QueueHolderSnapshot(id, snapshot, context);
    DispatchNotifications();
}

void BadgeService::DispatchNotifications() {
    // A delivery queued from inside a callback runs after the current one, in order.
    if (_isDispatching) return;
    _isDispatching = true;
    while (!_notifications.empty()) {
        auto [action, context] = std::move(_notifications.front());
        _notifications.pop_front();
        try {
            action();
        } catch (const std::exception& e) {
            Core::DebugExtension::ReportErrorAsException(fmt::format("Badge notification failed ({}): {}", context, e.what()));
        } catch (...) {
            Core::DebugExtension::ReportErrorAsException(fmt::format("Badge notification failed ({}): unknown error", context));
        }
    }
    _isDispatching = false;
}

} // namespace Orchardy::Scripts::UI
