#pragma once
#include "ui/badges/BadgeRegistration.h"

#include "data/content/ContentDecoder.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::scene {
class ComponentRegistry;
class ViewTemplate;
} // namespace platform::scene

namespace Orchardy::Scripts::Core {
class IContentService;
}

namespace Orchardy::Scripts::UI {

class BadgeLoader;

// The app-wide list of published badges per screen area. Holders attach with a
// callback and receive an ordered snapshot of their area whenever it changes.
class BadgeService {
public:
    using Snapshot = std::vector<std::shared_ptr<const BadgeRegistration>>;
    using SnapshotCallback = std::function<void(const Snapshot&)>;

    // Only for registrations published directly; feature badges need the loading form.
    BadgeService();
    // Templates are loaded through `content` and read with the game's component
    // types. Throws std::invalid_argument for a missing one.
    BadgeService(std::shared_ptr<Core::IContentService> content,
                 std::shared_ptr<const platform::scene::ComponentRegistry> components);
    BadgeService(const BadgeService&) = delete;
    BadgeService& operator=(const BadgeService&) = delete;

    // A feature badge: its template at `address` is loaded and published while
    // `availabilityRx`'s latest value is true. Disposing the result ends it and
    // withdraws the badge. Throws for a blank address or an undefined holder.
    rx::Disposable Register(EBadgeHolderType holder, std::string address, rx::Observable<bool> availabilityRx,
                            int priority);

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
    size_t loaderCount() const { return _loaders.size(); }

private:
    using Key = std::pair<EBadgeHolderType, std::string>;

    void QueueHolderSnapshot(int holderId, Snapshot snapshot, std::string context);
    void NotifyHolders(const BadgeRegistration& registration);
    void DispatchNotifications();

    void QueueRetry(int holderId, std::shared_ptr<BadgeLoader> loader, std::string context);
    void RemoveLoader(const std::shared_ptr<BadgeLoader>& loader);

    std::shared_ptr<Core::IContentService> _content;
    Core::ContentDecoder<platform::scene::ViewTemplate> _readTemplate;
    std::vector<std::shared_ptr<BadgeLoader>> _loaders;
    std::map<Key, std::shared_ptr<const BadgeRegistration>> _registrations;
    std::map<int, std::pair<EBadgeHolderType, SnapshotCallback>> _holders;
    std::deque<std::pair<std::function<void()>, std::string>> _notifications;
    int _nextHolderId = 0;
    bool _isDispatching = false;
    // Handles given out may outlive the service; they check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~BadgeService();
};

} // namespace Orchardy::Scripts::UI
