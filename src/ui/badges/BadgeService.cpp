/*
 * Holds one current registration per holder area and address, and delivers sorted snapshots to the
 * attached holders through a queue. A feature badge goes through a BadgeLoader, which publishes by
 * calling back into the Register overload that takes a registration; a direct registration enters
 * there at once. A change to the map queues one snapshot per holder of that area, and
 * DispatchNotifications drains the queue one callback at a time. Handles returned to callers share
 * the alive_ flag, which stops them from touching the service after its destruction.
 */
#include "ui/badges/BadgeService.h"

#include "ui/badges/BadgeLoader.h"
#include "core/reporting/DebugExtension.h"

#include "data/content/IContentService.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/task/Forget.h"
#include "platform/json/LimitedParse.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Orchardy::Scripts::UI {
namespace {

// The decoder shares ownership of the registry, so it can run after the caller has let go of its
// own pointer. A null result means the bytes were not JSON.
Core::ContentDecoder<platform::scene::ViewTemplate> TemplateReader(
    std::shared_ptr<const platform::scene::ComponentRegistry> components) {
    return [components](const platform::content::ContentAsset& asset) -> std::shared_ptr<const platform::scene::ViewTemplate> {
        nlohmann::json document = platform::json::ParseJsonOrDiscarded(asset.bytes);
        if (document.is_discarded()) {
            platform::Log::Error("[Badges] template '{}' is not valid JSON", asset.address);
            return nullptr;
        }
        platform::scene::TemplateLoadResult result = platform::scene::ViewTemplate::Parse(document, *components, asset.address);
        // Problems are logged without dropping the result: whatever value Parse produced is still
        // handed on.
        if (!result.ok()) platform::Log::Error("[Badges] template '{}' has problems:\n{}", asset.address, result.Describe());
        return result.value;
    };
}

} // namespace

BadgeService::BadgeService() = default;

BadgeService::BadgeService(std::shared_ptr<Core::IContentService> content,
                           std::shared_ptr<const platform::scene::ComponentRegistry> components)
    : _content(std::move(content)) {
    // Tests the member, because the parameter has been moved from and is empty by now.
    if (!_content) throw std::invalid_argument("contentService");
    if (!components) throw std::invalid_argument("components");
    _readTemplate = TemplateReader(std::move(components));
}

// The flag is cleared before the loaders are disposed, so a handle run during that cleanup returns
// before it touches the maps.
BadgeService::~BadgeService() {
    *alive_ = false;
    // Iterates over a copy, so a change to _loaders during Dispose cannot invalidate the loop.
    for (const auto& loader : std::vector(_loaders)) loader->Dispose();
}

rx::Disposable BadgeService::Register(EBadgeHolderType holder, std::string address, rx::Observable<bool> availabilityRx,
                                      int priority) {
    if (!_content) throw std::logic_error("This badge service was made without a content service to load badges.");
    auto loader = std::make_shared<BadgeLoader>(
        _content, _readTemplate,
        [this](std::shared_ptr<const BadgeRegistration> registration) { return Register(std::move(registration)); },
        holder, std::move(address), priority);
    // Listed before subscribing, so an availability value delivered during Subscribe finds the
    // loader already in place.
    _loaders.push_back(loader);
    // The handler holds the loader weakly: the subscription alone does not keep it alive, and a
    // value arriving after it is gone is ignored.
    auto subscription = std::make_shared<rx::Disposable>(availabilityRx.Subscribe(
        [weak = std::weak_ptr<BadgeLoader>(loader)](const bool& available) {
            if (auto l = weak.lock()) task::Forget(l->SetAvailableAsync(available));
        }));
    // The subscription ends first, even when the service is gone, so no further availability value
    // starts a load. Past the alive check, the loader leaves the list before it is disposed, which
    // makes any retry still queued for it a no-op.
    return rx::Disposable::Create([this, alive = alive_, loader, subscription] {
        subscription->Dispose();
        if (!*alive) return;
        RemoveLoader(loader);
        loader->Dispose();
    });
}

void BadgeService::RemoveLoader(const std::shared_ptr<BadgeLoader>& loader) {
    _loaders.erase(std::remove(_loaders.begin(), _loaders.end(), loader), _loaders.end());
}

rx::Disposable BadgeService::Register(std::shared_ptr<const BadgeRegistration> registration) {
    if (!registration) throw std::invalid_argument("registration");
    // Holds the registration weakly, so a handle kept for long does not keep a replaced
    // registration in memory. While the registration is current the map owns it and the lock
    // succeeds.
    auto withdraw = [this, alive = alive_, weak = std::weak_ptr<const BadgeRegistration>(registration)] {
        if (!*alive) return;
        if (auto r = weak.lock()) Unregister(r);
    };
    Key key{registration->holder, registration->address};
    auto found = _registrations.find(key);
    // Publishing the same object again changes nothing, so holders are not notified; the new
    // handle withdraws it just as the first one does.
    if (found != _registrations.end() && found->second == registration) return rx::Disposable::Create(withdraw);
    // A different object under the same key replaces the old one. If A and then B are published
    // for TowerLeft with the same address, B is current, and disposing A's handle leaves B in
    // place because Unregister compares pointers.
    _registrations[std::move(key)] = registration;
    NotifyHolders(*registration);
    return rx::Disposable::Create(withdraw);
}

void BadgeService::Unregister(const std::shared_ptr<const BadgeRegistration>& registration) {
    if (!IsCurrent(registration)) return;
    _registrations.erase({registration->holder, registration->address});
    NotifyHolders(*registration);
}

// Compares identity, not content: an equal copy of the current registration does not count as
// current.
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
    // Priorities 5 "b", 5 "a" and 9 "c" come out as c, a, b. The map key allows an address once
    // per holder, so two entries never tie on both fields.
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
    // Stored before anything is queued, since a delivery looks the holder up by id and skips an
    // unknown one.
    _holders[id] = {holder, std::move(onChanged)};
    // Queued ahead of the retries, so the holder sees the present state before any change a retry
    // brings about.
    QueueHolderSnapshot(id, GetSnapshot(holder), fmt::format("{}: initial snapshot", ToString(holder)));
    for (const auto& loader : _loaders)
        if (loader->holder == holder) QueueRetry(id, loader, fmt::format("{}: holder arrival", ToString(holder)));
    DispatchNotifications();
    // Detaching removes only the entry; deliveries still queued for this id find nothing and
    // return.
    return rx::Disposable::Create([this, alive = alive_, id] {
        if (*alive) _holders.erase(id);
    });
}

// The snapshot is fixed when it is queued, not when it is delivered, so a holder sees successive
// changes one by one in the order they happened.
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

// Both the holder and the loader may go away between queueing and running, so each is checked
// again at run time.
void BadgeService::QueueRetry(int holderId, std::shared_ptr<BadgeLoader> loader, std::string context) {
    _notifications.emplace_back(
        [this, holderId, loader = std::move(loader)] {
            if (!_holders.contains(holderId)) return;
            if (std::find(_loaders.begin(), _loaders.end(), loader) == _loaders.end()) return;
            loader->RetryAfterHolderArrival();
        },
        std::move(context));
}

void BadgeService::NotifyHolders(const BadgeRegistration& registration) {
    const Snapshot snapshot = GetSnapshot(registration.holder);
    const std::string context = fmt::format("{}/{}: changed", ToString(registration.holder), registration.address);
    // Queues for every matching holder before dispatching, so no callback can attach or detach a
    // holder while this loop walks _holders.
    for (const auto& [id, entry] : _holders)
        if (entry.first == registration.holder) QueueHolderSnapshot(id, snapshot, context);
    DispatchNotifications();
}

void BadgeService::DispatchNotifications() {
    // A delivery queued from inside a callback runs after the current one, in order.
    if (_isDispatching) return;
    _isDispatching = true;
    while (!_notifications.empty()) {
        // Taken off the queue before it runs, because the action may append further entries.
        auto [action, context] = std::move(_notifications.front());
        _notifications.pop_front();
        // The try surrounds a single action rather than the whole loop, so a throwing holder does
        // not cost the others their deliveries. The context tells which delivery failed.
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
