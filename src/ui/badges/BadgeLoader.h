#pragma once
#include "ui/badges/BadgeRegistration.h"

#include "data/content/ContentDecoder.h"
#include "platform/rx/Disposable.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::scene {
class ViewTemplate;
}

namespace Orchardy::Scripts::Core {
class IContentService;
}

namespace Orchardy::Scripts::UI {

class BadgeResources;

// Keeps one feature badge's template loaded and published while the feature
// says the badge is available. Every availability change withdraws what was
// published and starts over, so a load that finishes late is released, never shown.
class BadgeLoader : public std::enable_shared_from_this<BadgeLoader> {
public:
    using Publish = std::function<rx::Disposable(std::shared_ptr<const BadgeRegistration>)>;

    // Throws std::invalid_argument for a missing service, reader or publish
    // callback and a blank address, std::out_of_range for an undefined holder.
    BadgeLoader(std::shared_ptr<Core::IContentService> content,
                Core::ContentDecoder<platform::scene::ViewTemplate> readTemplate, Publish publish, EBadgeHolderType holder,
                std::string address, int priority);
    BadgeLoader(const BadgeLoader&) = delete;
    BadgeLoader& operator=(const BadgeLoader&) = delete;

    // Ends when the load this value started has finished (at once when nothing starts).
    task::Task<void> SetAvailableAsync(bool value);
    // A failed load gets another attempt when a holder of its area arrives.
    void RetryAfterHolderArrival();
    void Dispose();

    const EBadgeHolderType holder;
    const std::string& address() const { return _address; }
    bool isAvailable() const { return _available; }
    bool isLoading() const { return _loading; }
    bool hasFailed() const { return _failed; }
    bool isPublished() const { return static_cast<bool>(_registration); }

private:
    task::Task<void> StartLoad();
    static task::Task<void> LoadAsync(std::shared_ptr<BadgeLoader> self, uint64_t version,
                                      task::CompletionSource<void> done);
    bool IsCurrent(uint64_t version) const { return !_disposed && _available && _version == version; }
    void Withdraw();
    void Report(const char* operation, const std::string& error) const;

    std::shared_ptr<Core::IContentService> _content;
    Core::ContentDecoder<platform::scene::ViewTemplate> _readTemplate;
    Publish _publish;
    std::string _address;
    int _priority;
    std::shared_ptr<rx::Disposable> _registration;
    std::shared_ptr<BadgeResources> _resources;
    task::Task<void> _attempt;
    uint64_t _version = 0;
    bool _available = false;
    bool _loading = false;
    bool _failed = false;
    bool _disposed = false;
};

} // namespace Orchardy::Scripts::UI
