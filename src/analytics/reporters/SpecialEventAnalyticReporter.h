/*
 * Declares a reporter that listens for special event records and forwards each as one analytics
 * event. Its handlers are private: the broker reaches them through member pointers handed over
 * during construction, so callers only have to create the object and keep it alive. A new event
 * needs four matching pieces: a forward declaration of its record, a handler declared here, the
 * handler's body with its name and keys, and a line in SubscribeToAnalyticsMessages.
 */
#pragma once
#include "analytics/reporters/ISpecialEventAnalyticReporter.h"
#include "platform/rx/CompositeDisposable.h"

#include <cstddef>
#include <memory>

namespace rx {
// A declaration is enough, since the broker appears here only as a pointer and a reference.
class MessageBroker;
}
namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent {
// The records are taken by reference, so declaring them suffices and a change to one does not
// recompile the users of this header. The source file needs the full definitions, because ParamsOf
// reads kFieldCount and calls Deconstruct.
class BlackFridayActivatedAnalyticMessage;
class BlackFridayMarketPurchaseAnalyticMessage;
class BlackFridayStampReceivedAnalyticMessage;
class CoinCrazeEventStartedAnalyticMessage;
class CollectionsCategoryRewardClaimAnalyticMessage;
class CollectionsRewardClaimAnalyticMessage;
class CrystalMineFinishedAnalyticMessage;
class CrystalMineMissionCompletedAnalyticMessage;
class DailyQuestsDayClaimAnalyticMessage;
class DailyQuestsTaskClaimAnalyticMessage;
class FamiliarQuestStageCompleteAnalyticMessage;
class HatTrickFinishedAnalyticMessage;
class HatTrickStageCompletedAnalyticMessage;
class MiniMergeCompletedAnalyticMessage;
class MiniMergeFinishedAnalyticMessage;
class MiniMergeProgressOfferClaimedAnalyticMessage;
class MiniMergeStageCompletedAnalyticMessage;
class RuvaraChoiceOrderActivatedAnalyticMessage;
class RuvaraChoiceOrderCompletedAnalyticMessage;
class RuvaraRepeatableOrderCompletedAnalyticMessage;
class SeasonPassEndedAnalyticMessage;
class SeasonPassLevelCompletedAnalyticMessage;
class SeasonPassOfferOpenedAnalyticMessage;
class SeasonPassPurchasedAnalyticMessage;
class SeasonPassRewardClaimedAnalyticMessage;
class SeasonPassTaskCompletedAnalyticMessage;
class SpecialEventActivatedAnalyticMessage;
class StarlightCupRoundClaimedAnalyticMessage;
class StarlightCupRoundFinishedAnalyticMessage;
class StarlightCupRoundStartedAnalyticMessage;
class VitrageBonusTimeActivatedAnalyticMessage;
class VitrageCurrencyCollectedAnalyticMessage;
class VitrageMissionCompletedAnalyticMessage;
class WeeklyGoalsDayUnlockedAnalyticMessage;
class WeeklyGoalsGrandPrizeClaimedAnalyticMessage;
class WeeklyGoalsMilestoneClaimedAnalyticMessage;
class WeeklyGoalsStarLostAnalyticMessage;
class WeeklyGoalsStarReceivedAnalyticMessage;
class WeeklyGoalsTaskClaimedAnalyticMessage;
class WeeklyGoalsTaskCompletedAnalyticMessage;
} // namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent

namespace Orchardy::Scripts::Analytics {

// std::shared_ptr may hold an incomplete type as a member; the full type is needed only where the
// service is called.
class IAnalyticService;

// Reports the timed events, promotions, collection book, daily quests,
// familiar quest, weekly goals and season pass: one event per published
// record, its fields copied as they are under the event's keys (the
// publishers work out every value). Subscribed from construction on, for the
// application's whole life; keeps nothing else.
class SpecialEventAnalyticReporter final : public ISpecialEventAnalyticReporter {
public:
    // `broker`: the game's, required.
    explicit SpecialEventAnalyticReporter(std::shared_ptr<IAnalyticService> analyticService,
                                          rx::MessageBroker* broker);
    // Copying is barred because the subscriptions hold this object's address: a copy would have no
    // handlers of its own. Declaring these also suppresses the implicit moves, so the object stays
    // where it was built.
    SpecialEventAnalyticReporter(const SpecialEventAnalyticReporter&) = delete;
    SpecialEventAnalyticReporter& operator=(const SpecialEventAnalyticReporter&) = delete;

private:
    // Meant to run once, from the constructor; a second call would add every subscription again
    // and double each event.
    void SubscribeToAnalyticsMessages();
    // The shared last step of the handlers. The keys come as a reference to an array, not as a
    // pointer, so that their number N is part of the type and can be checked against the record at
    // compile time.
    template <class Record, size_t N>
    void Track(const char* eventName, const Record& record, const char* const (&keys)[N]);

    // The parameter type of a handler decides which records it receives, so changing it changes
    // the subscription as well as the body.
    void ReportDailyQuestsDayClaimEvent(const AnalyticMessages::SpecialEvent::DailyQuestsDayClaimAnalyticMessage& m);
    void ReportDailyQuestsTaskClaimEvent(const AnalyticMessages::SpecialEvent::DailyQuestsTaskClaimAnalyticMessage& m);
    void ReportFamiliarQuestStageCompleteEvent(
        const AnalyticMessages::SpecialEvent::FamiliarQuestStageCompleteAnalyticMessage& m);
    void ReportRuvaraRepeatableOrderCompletedEvent(
        const AnalyticMessages::SpecialEvent::RuvaraRepeatableOrderCompletedAnalyticMessage& m);
    // Activation and completion of a choice order have separate record types, hence separate
    // handlers, even though both events use the same keys.
    void ReportRuvaraChoiceOrderActivatedEvent(
        const AnalyticMessages::SpecialEvent::RuvaraChoiceOrderActivatedAnalyticMessage& m);
    void ReportRuvaraChoiceOrderCompletedEvent(
        const AnalyticMessages::SpecialEvent::RuvaraChoiceOrderCompletedAnalyticMessage& m);
    void ReportCollectionsRewardClaimEvent(
        const AnalyticMessages::SpecialEvent::CollectionsRewardClaimAnalyticMessage& m);
    void ReportCollectionsCategoryRewardClaimEvent(
        const AnalyticMessages::SpecialEvent::CollectionsCategoryRewardClaimAnalyticMessage& m);
    // Coin Craze reports its start alone; there is no handler for its end.
    void ReportCoinCrazeEventStartedEvent(
        const AnalyticMessages::SpecialEvent::CoinCrazeEventStartedAnalyticMessage& m);
    void ReportBlackFridayActivatedEvent(const AnalyticMessages::SpecialEvent::BlackFridayActivatedAnalyticMessage& m);
    void ReportBlackFridayStampReceivedEvent(
        const AnalyticMessages::SpecialEvent::BlackFridayStampReceivedAnalyticMessage& m);
    void ReportBlackFridayMarketPurchaseEvent(
        const AnalyticMessages::SpecialEvent::BlackFridayMarketPurchaseAnalyticMessage& m);
    void ReportHatTrickStageCompletedEvent(
        const AnalyticMessages::SpecialEvent::HatTrickStageCompletedAnalyticMessage& m);
    // Hat trick and crystal mine each have one handler for a step and one for the end of the run.
    void ReportHatTrickFinishedEvent(const AnalyticMessages::SpecialEvent::HatTrickFinishedAnalyticMessage& m);
    void ReportCrystalMineMissionCompletedEvent(
        const AnalyticMessages::SpecialEvent::CrystalMineMissionCompletedAnalyticMessage& m);
    void ReportCrystalMineFinishedEvent(const AnalyticMessages::SpecialEvent::CrystalMineFinishedAnalyticMessage& m);
    // Completed and finished are two different records for the mini merge, each with its own
    // fields; one does not stand in for the other.
    void ReportMiniMergeCompletedEvent(const AnalyticMessages::SpecialEvent::MiniMergeCompletedAnalyticMessage& m);
    void ReportMiniMergeFinishedEvent(const AnalyticMessages::SpecialEvent::MiniMergeFinishedAnalyticMessage& m);
    void ReportSpecialEventActivatedEvent(
        const AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage& m);
    void ReportVitrageMissionCompletedEvent(
        const AnalyticMessages::SpecialEvent::VitrageMissionCompletedAnalyticMessage& m);
    void ReportVitrageCurrencyCollectedEvent(
        const AnalyticMessages::SpecialEvent::VitrageCurrencyCollectedAnalyticMessage& m);
    void ReportVitrageBonusTimeActivatedEvent(
        const AnalyticMessages::SpecialEvent::VitrageBonusTimeActivatedAnalyticMessage& m);
    void ReportStarlightCupRoundStartedEvent(
        const AnalyticMessages::SpecialEvent::StarlightCupRoundStartedAnalyticMessage& m);
    void ReportStarlightCupRoundFinishedEvent(
        const AnalyticMessages::SpecialEvent::StarlightCupRoundFinishedAnalyticMessage& m);
    void ReportStarlightCupRoundClaimedEvent(
        const AnalyticMessages::SpecialEvent::StarlightCupRoundClaimedAnalyticMessage& m);
    void ReportWeeklyGoalsDayUnlockedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsDayUnlockedAnalyticMessage& m);
    // A weekly goals task is reported twice, on completion and on claim, from two independent
    // records.
    void ReportWeeklyGoalsTaskCompletedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsTaskCompletedAnalyticMessage& m);
    void ReportWeeklyGoalsTaskClaimedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsTaskClaimedAnalyticMessage& m);
    void ReportWeeklyGoalsMilestoneClaimedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsMilestoneClaimedAnalyticMessage& m);
    void ReportWeeklyGoalsStarReceivedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsStarReceivedAnalyticMessage& m);
    void ReportWeeklyGoalsStarLostEvent(const AnalyticMessages::SpecialEvent::WeeklyGoalsStarLostAnalyticMessage& m);
    void ReportWeeklyGoalsGrandPrizeClaimedEvent(
        const AnalyticMessages::SpecialEvent::WeeklyGoalsGrandPrizeClaimedAnalyticMessage& m);
    void ReportSeasonPassTaskCompletedEvent(
        const AnalyticMessages::SpecialEvent::SeasonPassTaskCompletedAnalyticMessage& m);
    void ReportSeasonPassLevelCompletedEvent(
        const AnalyticMessages::SpecialEvent::SeasonPassLevelCompletedAnalyticMessage& m);
    void ReportSeasonPassRewardClaimedEvent(
        const AnalyticMessages::SpecialEvent::SeasonPassRewardClaimedAnalyticMessage& m);
    void ReportSeasonPassOfferOpenedEvent(
        const AnalyticMessages::SpecialEvent::SeasonPassOfferOpenedAnalyticMessage& m);
    // Reports the season pass purchase with the fields of its own record; it does not look back at
    // an offer reported as opened.
    void ReportSeasonPassPurchasedEvent(const AnalyticMessages::SpecialEvent::SeasonPassPurchasedAnalyticMessage& m);
    void ReportSeasonPassEndedEvent(const AnalyticMessages::SpecialEvent::SeasonPassEndedAnalyticMessage& m);
    // The mini merge handlers here and above share the event_id key, by which their events can be
    // brought together.
    void ReportMiniMergeStageCompletedEvent(
        const AnalyticMessages::SpecialEvent::MiniMergeStageCompletedAnalyticMessage& m);
    void ReportMiniMergeProgressOfferClaimedEvent(
        const AnalyticMessages::SpecialEvent::MiniMergeProgressOfferClaimedAnalyticMessage& m);

    // May be null: handlers still run, but each event ends as an error in the log. Shared
    // ownership keeps the service alive as long as this reporter.
    std::shared_ptr<IAnalyticService> _analyticService;
    // Not owned, so holding it does not prolong the broker's life. It is read only while
    // subscribing, and cannot be null once the constructor has passed.
    rx::MessageBroker& _broker;
    // Declared last and so destroyed first: the subscriptions are let go before the service that
    // their handlers use.
    rx::CompositeDisposable _subscriptions;
};

} // namespace Orchardy::Scripts::Analytics
