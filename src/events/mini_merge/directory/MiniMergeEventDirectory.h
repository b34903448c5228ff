#pragma once
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include "platform/task/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Flow::Events {
class IAwaitableRequest;
class IGameEventsOrchestrator;
} // namespace Orchardy::Scripts::Flow::Events

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

class MiniMergeSpecialEventBase;

// Which mini-merge event runs, for the rest of the game. The design allows
// one active event: with two, the first kind of the list wins everywhere and
// the clash is logged once.
class MiniMergeEventDirectory final {
public:
    using Events = std::vector<std::shared_ptr<MiniMergeSpecialEventBase>>;

    MiniMergeEventDirectory(Events events, std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator);
    ~MiniMergeEventDirectory();

    const Events& events() const { return _events; }
    const rx::IReadOnlyReactiveProperty<MiniMergeSpecialEventBase*>& activeRx() const { return _activeRx; }
    const rx::IReadOnlyReactiveProperty<MiniMergeSpecialEventBase*>& comingSoonRx() const { return _comingSoonRx; }
    // A run is active or coming soon: the tower's entry is shown.
    const rx::IReadOnlyReactiveProperty<bool>& hasActiveOrComingSoonRx() const { return _hasActiveOrComingSoonRx; }
    const rx::IReadOnlyReactiveProperty<bool>& hasActiveRx() const { return _hasActiveRx; }
    // Every kind has judged a calendar run; stays true once it is.
    const rx::IReadOnlyReactiveProperty<bool>& isSettledRx() const { return _isSettledRx; }
    const std::shared_ptr<Flow::Events::IAwaitableRequest>& overlayRequest() const { return _overlayRequest; }

    // The first active kind, or null.
    MiniMergeSpecialEventBase* active();
    bool isOverlayHeld() const;
    // Queues the board's overlay window on the presentation queue; ignored
    // while an earlier request is queued or showing.
    void OpenOverlayEnqueue(const std::string& source);
    // Opens the overlay window at the request's turn; `settler` ends the
    // request when that window closes, so the queue (and windows nested in
    // the overlay's request) wait for the board to be left.
    void SetOverlayOpener(std::function<task::Task<void>(const std::string&)> opener, std::function<task::Task<void>()> settler = {}) {
        _overlayOpener = std::move(opener);
        _overlaySettler = std::move(settler);
    }

private:
    void Refresh();
    void WarnIfConcurrent();

    Events _events;
    bool _concurrentReported = false;
    rx::ReactiveProperty<MiniMergeSpecialEventBase*> _activeRx{nullptr};
    rx::ReactiveProperty<MiniMergeSpecialEventBase*> _comingSoonRx{nullptr};
    rx::ReactiveProperty<bool> _hasActiveOrComingSoonRx{false};
    rx::ReactiveProperty<bool> _hasActiveRx{false};
    rx::ReactiveProperty<bool> _isSettledRx{false};
    std::shared_ptr<Flow::Events::IAwaitableRequest> _overlayRequest;
    std::shared_ptr<Flow::Events::IGameEventsOrchestrator> _orchestrator;
    std::string _overlayOpenSource;
    std::function<task::Task<void>(const std::string&)> _overlayOpener;
    std::function<task::Task<void>()> _overlaySettler;
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
