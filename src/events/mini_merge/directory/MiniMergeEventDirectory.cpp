/*
 * Folds the states of several events into a few reactive values, and puts the board's overlay
 * window on the presentation queue. A change in an event's judged, activated or coming-soon state
 * reruns Refresh over the whole list, where list order decides which event wins. The overlay part
 * stands apart from this: it holds one request and takes no other until that one's task completes.
 */
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"

#include "events/mini_merge/base/MiniMergeSpecialEventBase.h"
#include "flow/events/IAwaitableRequest.h"
#include "flow/events/IGameEventsOrchestrator.h"

#include "platform/core/Log.h"
#include "platform/task/CompletedTasks.h"

#include <algorithm>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeEventDirectory::MiniMergeEventDirectory(Events events, std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator)
    : _events(std::move(events)), _orchestrator(std::move(orchestrator)) {
    // The loops below and in the other methods dereference each entry unchecked.
    std::erase(_events, nullptr);
    for (const auto& event : _events) {
        event->isJudgedRx().AsObservable().Subscribe([this](bool) { Refresh(); }).AddTo(_subscriptions);
        event->isActivatedRx().AsObservable().Subscribe([this](bool) { Refresh(); }).AddTo(_subscriptions);
        event->isComingSoonActiveRx().AsObservable().Subscribe([this](bool) { Refresh(); }).AddTo(_subscriptions);
    }
    // Picks up states the events already had. With an empty list this is the only call, and it
    // marks the directory settled at once.
    Refresh();
}

// The callbacks capture this, and the shared events may live longer than the directory.
MiniMergeEventDirectory::~MiniMergeEventDirectory() { _subscriptions.Dispose(); }

void MiniMergeEventDirectory::Refresh() {
    MiniMergeSpecialEventBase* activated = nullptr;
    MiniMergeSpecialEventBase* comingSoon = nullptr;
    bool settled = true;
    for (const auto& event : _events) {
        if (!activated && event->isActivatedRx().Value()) activated = event.get();
        if (!comingSoon && event->isComingSoonActiveRx().Value()) comingSoon = event.get();
        settled = settled && event->isJudgedRx().Value();
    }
    // The event pointers are set before the flags, so a subscriber to hasActiveRx already reads
    // the matching activeRx. With the first and second events both activated, the first is
    // published.
    _activeRx.SetValue(activated);
    _comingSoonRx.SetValue(comingSoon);
    _hasActiveRx.SetValue(activated != nullptr);
    _hasActiveOrComingSoonRx.SetValue(activated || comingSoon);
    if (settled) _isSettledRx.SetValue(true);
}

// Asks the events directly instead of reading _activeRx, and is where a clash gets reported.
MiniMergeSpecialEventBase* MiniMergeEventDirectory::active() {
    WarnIfConcurrent();
    for (const auto& event : _events)
        if (event->isActivated()) return event.get();
    return nullptr;
}

void MiniMergeEventDirectory::WarnIfConcurrent() {
    if (_concurrentReported) return;
    std::string ids;
    int count = 0;
    for (const auto& event : _events) {
        if (!event->isActivated()) continue;
        ids += (count++ ? ", " : "") + event->eventId();
    }
    // Leaves the reported flag unset, so a clash that starts later is still logged.
    if (count < 2) return;
    _concurrentReported = true;
    platform::Log::Error("[MiniMergeEventDirectory] {} are active at the same time — the directory (and the save slot, window data, "
                         "every 'active' consumer) assumes ONE active mini-merge; whichever is bound first wins now.",
                         ids);
}

bool MiniMergeEventDirectory::isOverlayHeld() const { return _overlayRequest && !_overlayRequest->task().IsCompleted(); }

void MiniMergeEventDirectory::OpenOverlayEnqueue(const std::string& source) {
    if (isOverlayHeld() || !_orchestrator) return;
    _overlayOpenSource = source;
    // Copies go into the request, so calling SetOverlayOpener afterwards affects only later
    // requests, and the queued callbacks do not depend on this.
    std::function<task::Task<void>(const std::string&)> opener = _overlayOpener;
    std::function<task::Task<void>()> settler = _overlaySettler;
    _overlayRequest = _orchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [source, opener] {
            if (opener) return opener(source);
            // Without the window (a build without views) the request ends at its
            // turn, so the queue goes on at once.
            platform::Log::Warning("[MiniMergeEventDirectory] no mini-merge overlay window to open (source '{}')", source);
            return task::CompletedTask();
        },
        -1, std::nullopt, std::nullopt, false, [settler] { return settler ? settler() : task::CompletedTask(); });
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
