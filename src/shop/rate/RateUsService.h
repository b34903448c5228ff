#pragma once
#include "cloud/ISupportContact.h"
#include "core/save/IAutoPersistent.h"
#include "core/time/DateTime.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Task.h"

#include <memory>
#include <string>

namespace platform {
class FrameLoop;
}
namespace platform::device {
class IUrlOpener;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Cloud {
class SupportContact;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}

namespace Orchardy::Scripts::Shop {

// Asks for a rating after a level-up: a high rating goes to the store page,
// a lower one is offered the support mail. Remote configuration switches it
// on (it is off by default) and limits the shows; any submitted rating ends
// it for good.
class RateUsService final : public Core::IAutoPersistent, public di::IInitializable, public di::IDisposable {
public:
    struct Dependencies {
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> gameEventsOrchestrator;
        std::shared_ptr<Core::IWindowService> windowService;
        std::shared_ptr<Core::ISaveService> saveService;
        std::shared_ptr<platform::device::IUrlOpener> urlOpener;
        // The boot's support mail; null: the contact button only closes.
        Cloud::SupportContact* support = nullptr;
        rx::MessageBroker* broker = nullptr;
        platform::FrameLoop* loop = nullptr;
    };

    explicit RateUsService(Dependencies dependencies);
    ~RateUsService() override;
    RateUsService(const RateUsService&) = delete;
    RateUsService& operator=(const RateUsService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    static bool CanShow(bool isEnabled, bool isSubmitted, int level, int minLevel, int showCount, int maxShows,
                        Core::DateTime lastShownUtc, Core::DateTime nowUtc, int cooldownDays);

    void Initialize() override;
    void Dispose() override;
    void OnLoaded(int) override {}

    // The rate window's submit: final, whatever the rating.
    void Submit(int stars);
    // The contact window's button: the feedback mail with the player's ids.
    // The feedback mail; where it went, for the window to tell the player.
    Cloud::ESupportMailOutcome ContactSupport();

    int showCount() const { return _showCount; }
    Core::DateTime lastShownUtc() const { return _lastShownUtc; }
    bool isSubmitted() const { return _isSubmitted; }
    bool isQueued() const { return _isQueued; }

private:
    void OnLevel(int level);
    static task::Task<void> ShowWhileAlive(RateUsService* self, std::shared_ptr<bool> alive);
    static task::Task<void> LevelNextFrame(RateUsService* self, std::shared_ptr<bool> alive, int level);
    task::Task<void> Show();
    int RemoteInt(const char* key, int fallback) const;

    Dependencies _d;
    int _showCount = 0;
    Core::DateTime _lastShownUtc{};
    bool _isSubmitted = false;
    bool _isQueued = false;
    bool _isContactUsOwed = false;
    rx::CompositeDisposable _disposables;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Shop
