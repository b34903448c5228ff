/*
 * Watches the directory's active event and queues the started card with the orchestrator when a
 * traveler run turns up that has not been greeted. The orchestrator later calls back, first to
 * open the card and then to wait for its close. Both callbacks check a shared alive flag, since
 * the queue may still hold them after this object is disposed or gone.
 */
#include "events/mini_merge/traveler/hud/MiniMergeTravelerStartedCard.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventCard.h"
#include "flow/events/IGameEventsOrchestrator.h"

#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerStartedCard::MiniMergeTravelerStartedCard(Dependencies dependencies) : _d(std::move(dependencies)) {}

MiniMergeTravelerStartedCard::~MiniMergeTravelerStartedCard() {
    *_alive = false;
    _subscriptions.Dispose();
}

void MiniMergeTravelerStartedCard::Initialize() {
    if (!_d.directory) return;
    _d.directory->activeRx().Subscribe([this](MiniMergeSpecialEventBase* active) { HandleActiveEventChanged(active); }).AddTo(_subscriptions);
}

void MiniMergeTravelerStartedCard::Dispose() {
    *_alive = false;
    _subscriptions.Clear();
}

void MiniMergeTravelerStartedCard::HandleActiveEventChanged(MiniMergeSpecialEventBase* activeEvent) {
    // Gives null for no event as well as for another kind of event, and both are ignored.
    auto* run = dynamic_cast<MiniMergeTravelerEvent*>(activeEvent);
    // The orchestrator is checked before the mark is set; otherwise a run could be marked as
    // greeted with nothing queued.
    if (!run || !_d.orchestrator) return;
    // Marked when queued: a run that stops before its turn is not greeted later.
    if (!run->TryMarkStartedCardShown()) return;
    std::weak_ptr<bool> alive = _alive;
    // At a start that has shown enough the card is left out: the voyage waits on its tower badge.
    _d.orchestrator->EnqueueStartWindow(
        Flow::Events::EStartWindow::MiniMerge,
        [this, alive]() -> task::Task<void> {
            // The lock fails once the card is destroyed, and the value is false once it is
            // disposed; either way `this` is left untouched.
            if (auto held = alive.lock(); !held || !*held) return task::CompletedTask();
            return OpenCard();
        },
        [this, alive]() -> task::Task<void> {
            if (auto held = alive.lock(); !held || !*held) return task::CompletedTask();
            return WaitForClose();
        });
}

task::Task<void> MiniMergeTravelerStartedCard::OpenCard() {
    // Checked again at its turn, because the active event may have changed while the card stood in
    // the queue.
    if (!_d.directory || !dynamic_cast<MiniMergeTravelerEvent*>(_d.directory->active())) return task::CompletedTask();
    return OpenEventCard(_d.windows.get(), MiniMergeTravelerEventWindowKind::Started, OPEN_SOURCE);
}

task::Task<void> MiniMergeTravelerStartedCard::WaitForClose() { return WaitForEventCardClose(_d.windows.get()); }

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
