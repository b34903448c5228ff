/*
 * Handles traveler runs that are over: it reports the finish, queues the ended card and pays what
 * is left. A run gets here when the active event changes, when the directory settles and a saved
 * run has already ended, or when an event announces that its run is being replaced. The first two
 * go through HandleEnded and may show the card, while the third goes straight to Pay. All paths
 * meet in Pay, where the key of event id and run generation keeps a run from being paid twice.
 */
#include "events/mini_merge/traveler/MiniMergeTravelerEndedCard.h"

#include "analytics/messages/special_event/MiniMergeFinishedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashCalculator.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEventCard.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerEndedCard::MiniMergeTravelerEndedCard(Dependencies dependencies) : _d(std::move(dependencies)) {}

// Clearing the flag makes card steps still waiting in the orchestrator do nothing, since they
// check it before they touch this object.
MiniMergeTravelerEndedCard::~MiniMergeTravelerEndedCard() {
    *_alive = false;
    _disposables.Dispose();
}

void MiniMergeTravelerEndedCard::Dispose() {
    *_alive = false;
    _disposables.Clear();
}

void MiniMergeTravelerEndedCard::Initialize() {
    if (!_d.directory) return;
    _d.directory->activeRx().Subscribe([this](MiniMergeSpecialEventBase* active) { HandleActive(active); }).AddTo(_disposables);
    // First lets the pass run once, at the first settled value that is true.
    _d.directory->isSettledRx()
        .AsObservable()
        .First([](const bool& settled) { return settled; })
        .Subscribe([this](const bool&) { RunSettledPass(); })
        .AddTo(_disposables);
    for (const auto& event : _d.directory->events()) {
        auto* traveler = dynamic_cast<MiniMergeTravelerEvent*>(event.get());
        if (!traveler) continue;
        // A new event id replaces an unpaid run: it is paid at once, with no card.
        traveler->runEnding()
            .Subscribe([this, traveler](const MiniMergeTravelerEvent::RunEnding& ending) {
                // Passes false for isActivated, because the announced run is the one being
                // replaced and CanPay would refuse an active one.
                Pay(*traveler, ending.eventId, ending.runGeneration, false);
            })
            .AddTo(_disposables);
    }
}

void MiniMergeTravelerEndedCard::HandleActive(MiniMergeSpecialEventBase* active) {
    // The new value is stored before the old run is handled. Going from a traveler event to null
    // or to another event ends the old run; getting the same event again does nothing.
    MiniMergeTravelerEvent* previous = _lastActive;
    _lastActive = dynamic_cast<MiniMergeTravelerEvent*>(active);
    if (previous && previous != active) HandleEnded(*previous);
}

void MiniMergeTravelerEndedCard::RunSettledPass() {
    // Runs that ended while the app was closed. A run whose end lies ahead
    // only failed to activate this time (a broken balance, the kind switched
    // off): it is left whole, to resume when its activation next succeeds.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    for (const auto& event : _d.directory->events()) {
        auto* traveler = dynamic_cast<MiniMergeTravelerEvent*>(event.get());
        // An empty saved id means that there is no run to close.
        if (!traveler || traveler->isActivated() || traveler->savedEventId().empty()) continue;
        if (IsStillScheduled(traveler->savedEndDate(), now)) continue;
        HandleEnded(*traveler);
    }
}

void MiniMergeTravelerEndedCard::HandleEnded(MiniMergeTravelerEvent& event) {
    // Read before any payment, because Pay takes the offer's leftovers and the report should tell
    // what was unclaimed at the end.
    const bool hasUnclaimed = !event.stash().empty() || (_d.progressOffer && _d.progressOffer->claimableCountRx().Value() > 0);
    ReportFinished(event, hasUnclaimed);
    // The mark is tried first, so it is set even when there is no orchestrator. If the card was
    // already shown or cannot be queued, the run is paid at once.
    if (!event.TryMarkEndedCardShown() || !_d.orchestrator) {
        PayEnded(event);
        return;
    }
    MiniMergeTravelerEvent* target = &event;
    std::weak_ptr<bool> alive = _alive;
    _d.orchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window,
        [this, target, alive]() -> task::Task<void> {
            // The weak pointer covers both cases: lock fails once this object is gone, and the
            // flag is false after Dispose.
            if (auto held = alive.lock(); !held || !*held) return task::CompletedTask();
            return OpenCard(*target);
        },
        -1, std::nullopt, std::nullopt, false,
        [this, target, alive]() -> task::Task<void> {
            if (auto held = alive.lock(); !held || !*held) return task::CompletedTask();
            return PayAfterCard(target, alive);
        });
}

// Its arguments live in the coroutine's frame, not in the orchestrator's copy of the step.
task::Task<void> MiniMergeTravelerEndedCard::PayAfterCard(MiniMergeTravelerEvent* target, std::weak_ptr<bool> alive) {
    // Payment waits until the window has closed. If a new run was activated meanwhile, PayEnded
    // passes that on and CanPay refuses.
    co_await WaitForClose();
    // The service may have been disposed while the card was up.
    if (auto held = alive.lock(); held && *held) PayEnded(*target);
}

task::Task<void> MiniMergeTravelerEndedCard::OpenCard(MiniMergeTravelerEvent& event) {
    // The card may get its turn much later, when the same event object may already be running
    // again.
    if (event.isActivated()) return task::CompletedTask();
    return OpenEventCard(_d.windows.get(), MiniMergeTravelerEventWindowKind::Ended, OPEN_SOURCE);
}

task::Task<void> MiniMergeTravelerEndedCard::WaitForClose() { return WaitForEventCardClose(_d.windows.get()); }

void MiniMergeTravelerEndedCard::ReportFinished(MiniMergeTravelerEvent& event, bool hasUnclaimed) {
    // The mark is taken before publishing, so later calls for the same end send nothing.
    if (!event.TryMarkFinishReported()) return;
    const auto& save = event.saveData();
    rx::MessageBroker& broker = *_d.broker;
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::MiniMergeFinishedAnalyticMessage(
        save.configId, save.stage, save.mainLevel, save.isCompleted, _d.progressOffer && _d.progressOffer->isTicketBought(), hasUnclaimed));
}

bool MiniMergeTravelerEndedCard::IsStillScheduled(Core::DateTime endDate, Core::DateTime now) {
    // The end moment itself counts as ended: at now == endDate this is false. A zero date is never
    // scheduled.
    return !endDate.IsZero() && now < endDate;
}

bool MiniMergeTravelerEndedCard::IsWithinLifetime(Core::DateTime endDate, Core::DateTime now) {
    // The last moment is included: a run that ended on the 10th at 00:00 can be paid up to and
    // including the 15th at 00:00. A zero date gives false, so such a run has an empty payout.
    return !endDate.IsZero() && now <= endDate + PAYOUT_LIFETIME;
}

std::vector<MiniMergeTravelerStashEntry> MiniMergeTravelerEndedCard::BuildPayout(const std::vector<MiniMergeTravelerStashEntry>& stash,
                                                                                 bool isStashStale, Core::DateTime endDate, Core::DateTime now,
                                                                                 const std::vector<Rewards::RewardData>& offerRewards) {
    // Past the lifetime the offer rewards are dropped together with the stash. Within it, a stale
    // stash is replaced by an empty one and the offer rewards still count.
    if (!IsWithinLifetime(endDate, now)) return {};
    return MiniMergeTravelerStashCalculator::Merge(isStashStale ? std::vector<MiniMergeTravelerStashEntry>{} : stash, offerRewards);
}

// Works in a fixed order: check, take the offer rewards, build the payout, record it, grant it,
// save. A payout can be empty and is recorded all the same.
void MiniMergeTravelerEndedCard::Pay(MiniMergeTravelerEvent& event, const std::string& eventId, int32_t runGeneration, bool isActivated) {
    const std::string key = MiniMergeTravelerEvent::OccurrenceKey(eventId, runGeneration);
    // Comes before TakeEndOfRunRewards, so a refused call leaves the offer's rewards untouched.
    if (!CanPay(eventId, event.IsStashHanded(key), isActivated)) return;
    std::vector<Rewards::RewardData> offerRewards;
    if (_d.progressOffer)
        offerRewards = _d.progressOffer->TakeEndOfRunRewards(eventId, runGeneration,
                                                             [&event](const std::string& id) { return event.IsDiscovered(id); });
    if (event.isStashStale() && !event.stash().empty())
        platform::Log::Error("[MiniMergeTravelerEndedCard] '{}' ended with a STALE stash — it is dropped instead of risking a double grant.",
                             eventId);
    const auto payout = BuildPayout(event.stash(), event.isStashStale(), event.savedEndDate(), Core::ServerTime::UtcNow(), offerRewards);
    // Recorded before the grant: a failed grant still counts as paid, and a
    // restart redefines the container from the record.
    event.RecordHandedPayout(key, payout);
    // Built from the record just made and not from the local payout, so the grant matches what a
    // restart would define.
    const auto container = event.DefineHandedContainer();
    if (container && _d.rewardService) {
        try {
            // A null promise means that nothing is granted here. The catch below keeps an
            // exception from skipping the save.
            if (auto promise = _d.rewardService->Register(*container)) promise->Grant(true);
        } catch (const std::exception& e) {
            platform::Log::Error("[MiniMergeTravelerEndedCard] Failed to grant the end-of-run payout '{}': {}. Check the event's reward types "
                                 "— is a controller registered?",
                                 container->id(), e.what());
        }
    }
    // Runs after a failed grant too, so the record of the payout is saved in either case.
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
