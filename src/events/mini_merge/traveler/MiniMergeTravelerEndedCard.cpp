#include "events/mini_merge/traveler/MiniMergeTravelerEndedCard.h"

#include "analytics/messages/special_event/MiniMergeFinishedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerStashCalculator.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeTravelerEndedCard::MiniMergeTravelerEndedCard(Dependencies dependencies) : _d(std::move(dependencies)) {}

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
                Pay(*traveler, ending.eventId, ending.runGeneration, false);
            })
            .AddTo(_disposables);
    }
}

void MiniMergeTravelerEndedCard::HandleActive(MiniMergeSpecialEventBase* active) {
    MiniMergeTravelerEvent* previous = _lastActive;
    _lastActive = dynamic_cast<MiniMergeTravelerEvent*>(active);
    if (previous && previous != active) HandleEnded(*previous);
}

void MiniMergeTravelerEndedCard::RunSettledPass() {
    // Runs that ended while the app was closed, and runs whose activation
    // failed after their record was written: the record's end date does not
    // matter, an inactive event with an unpaid run is handled.
    for (const auto& event : _d.directory->events()) {
        auto* traveler = dynamic_cast<MiniMergeTravelerEvent*>(event.get());
        if (traveler && !traveler->isActivated() && !traveler->savedEventId().empty()) HandleEnded(*traveler);
    }
}

void MiniMergeTravelerEndedCard::HandleEnded(MiniMergeTravelerEvent& event) {
    const bool hasUnclaimed = !event.stash().empty() || (_d.progressOffer && _d.progressOffer->claimableCountRx().Value() > 0);
    ReportFinished(event, hasUnclaimed);
    if (!event.TryMarkEndedCardShown() || !_d.orchestrator) {
        PayEnded(event);
        return;
    }
    MiniMergeTravelerEvent* target = &event;
    std::weak_ptr<bool> alive = _alive;
    // The card's window comes later; until then the card's turn shows
    // nothing, and its settle step still pays.
    _d.orchestrator->EnqueueEvent(
        Flow::Events::EGameEventType::Window, []() -> task::Task<void> { co_return; }, -1, std::nullopt, std::nullopt, false,
        [this, target, alive]() -> task::Task<void> {
            if (auto held = alive.lock(); held && *held) PayEnded(*target);
            co_return;
        });
}

void MiniMergeTravelerEndedCard::ReportFinished(MiniMergeTravelerEvent& event, bool hasUnclaimed) {
    if (!event.TryMarkFinishReported()) return;
    const auto& save = event.saveData();
    rx::MessageBroker& broker = _d.broker ? *_d.broker : rx::MessageBroker::Default();
    broker.Publish(Analytics::AnalyticMessages::SpecialEvent::MiniMergeFinishedAnalyticMessage(
        save.configId, save.stage, save.mainLevel, save.isCompleted, _d.progressOffer && _d.progressOffer->isTicketBought(), hasUnclaimed));
}

bool MiniMergeTravelerEndedCard::IsWithinLifetime(Core::DateTime endDate, Core::DateTime now) {
    return !endDate.IsZero() && now <= endDate + PAYOUT_LIFETIME;
}

std::vector<MiniMergeTravelerStashEntry> MiniMergeTravelerEndedCard::BuildPayout(const std::vector<MiniMergeTravelerStashEntry>& stash,
                                                                                 bool isStashStale, Core::DateTime endDate, Core::DateTime now,
                                                                                 const std::vector<Rewards::RewardData>& offerRewards) {
    if (!IsWithinLifetime(endDate, now)) return {};
    return MiniMergeTravelerStashCalculator::Merge(isStashStale ? std::vector<MiniMergeTravelerStashEntry>{} : stash, offerRewards);
}

void MiniMergeTravelerEndedCard::Pay(MiniMergeTravelerEvent& event, const std::string& eventId, int32_t runGeneration, bool isActivated) {
    const std::string key = MiniMergeTravelerEvent::OccurrenceKey(eventId, runGeneration);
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
    const auto container = event.DefineHandedContainer();
    if (container && _d.rewardService) {
        try {
            if (auto promise = _d.rewardService->Register(*container)) promise->Grant(true);
        } catch (const std::exception& e) {
            platform::Log::Error("[MiniMergeTravelerEndedCard] Failed to grant the end-of-run payout '{}': {}. Check the event's reward types "
                                 "— is a controller registered?",
                                 container->id(), e.what());
        }
    }
    if (_d.saveService) _d.saveService->SaveAll(Core::ESaveLoadReason::GrantReward);
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge
