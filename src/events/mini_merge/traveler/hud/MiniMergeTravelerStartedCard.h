#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/task/Task.h"

#include <memory>

namespace Orchardy::Scripts::Core {
class IWindowService;
}
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeEventDirectory;
class MiniMergeSpecialEventBase;

// Greets each traveler run once with the event card in its started form, on
// the main screen and in turn with the game's other popups. The mark lives
// on the run's record, so it survives restarts and comes back with a new run.
class MiniMergeTravelerStartedCard final : public di::IInitializable, public di::IDisposable {
public:
    static constexpr const char* OPEN_SOURCE = "auto";

    struct Dependencies {
        std::shared_ptr<MiniMergeEventDirectory> directory;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
    };

    explicit MiniMergeTravelerStartedCard(Dependencies dependencies);
    ~MiniMergeTravelerStartedCard() override;

    // The directory's active event also arrives at once: a run already on at start is greeted too.
    void Initialize() override;
    void Dispose() override;

    void HandleActiveEventChanged(MiniMergeSpecialEventBase* activeEvent);
    task::Task<void> OpenCard();
    task::Task<void> WaitForClose();

private:
    Dependencies _d;
    rx::CompositeDisposable _subscriptions;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
