#pragma once
#include "ui/badges/BadgeRegistration.h"

#include "platform/rx/Disposable.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::UI {

// The app-wide list of published badges per screen area. Holders attach with a
// callback and receive an ordered snapshot of their area whenever it changes.
class BadgeService {
public:
    using Snapshot = std::vector<std::shared_ptr<const BadgeRegistration>>;
    using SnapshotCallback = std::function<void(const Snapshot&)>;

    // Publishes a registration; disposing the result withdraws it. Publishing the
    // registration already current for its (holder, address) returns the same handle.
    rx::Disposable Register(std::shared_ptr<const BadgeRegistration> registration);
    void Unregister(const std::shared_ptr<const BadgeRegistration>& registration);
    bool IsCurrent(const std::shared_ptr<const BadgeRegistration>& registration) const;
    // Ordered by priority (highest first), then address in code-unit order.
    Snapshot GetSnapshot(EBadgeHolderType holder) const;
    // The initial snapshot arrives at once (or when the running dispatch reaches it).
    rx::Disposable AttachHolder(EBadgeHolderType holder, SnapshotCallback onChanged);

    size_t registrationCount() const { return _registrations.size(); }
    size_t holderCount() const { return _holders.size(); }

private:
    using Key = std::pair<EBadgeHolderType, std::string>;

    void QueueHolderSnapshot(int holderId, Snapshot snapshot, std::string context);
    void NotifyHolders(const BadgeRegistration& registration);
    void DispatchNotifications();

    std::map<Key, std::shared_ptr<const BadgeRegistration>> _registrations;
    std::map<int, std::pair<EBadgeHolderType, SnapshotCallback>> _holders;
    std::deque<std::pair<std::function<void()>, std::string>> _notifications;
    int _nextHolderId = 0;
    bool _isDispatching = false;
    // Handles given out may outlive the service; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~BadgeService() { *alive_ = false; }
};

} // namespace Orchardy::Scripts::UI
