/*
 * Turns records published on the game's broker into analytics events. The constructor subscribes
 * one handler per record type; when a record arrives, its handler passes Track an event name and a
 * list of keys, RecordEvent::ParamsOf pairs keys with fields by position, and the service sends
 * the result. Nothing is computed, filtered or remembered between records, so no handler relies on
 * another having run first. The rule to keep is that each key list follows the field order of its
 * record.
 */
#include "analytics/reporters/SpecialEventAnalyticReporter.h"

#include "analytics/reporters/RequiredBroker.h"
#include "analytics/messages/special_event/BlackFridayActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/BlackFridayMarketPurchaseAnalyticMessage.h"
#include "analytics/messages/special_event/BlackFridayStampReceivedAnalyticMessage.h"
#include "analytics/messages/special_event/CoinCrazeEventStartedAnalyticMessage.h"
#include "analytics/messages/special_event/CollectionsCategoryRewardClaimAnalyticMessage.h"
#include "analytics/messages/special_event/CollectionsRewardClaimAnalyticMessage.h"
#include "analytics/messages/special_event/CrystalMineFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/CrystalMineMissionCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/DailyQuestsDayClaimAnalyticMessage.h"
#include "analytics/messages/special_event/DailyQuestsTaskClaimAnalyticMessage.h"
#include "analytics/messages/special_event/FamiliarQuestStageCompleteAnalyticMessage.h"
#include "analytics/messages/special_event/HatTrickFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/HatTrickStageCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeProgressOfferClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeStageCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/RuvaraChoiceOrderActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/RuvaraChoiceOrderCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/RuvaraRepeatableOrderCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassEndedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassLevelCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassOfferOpenedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassPurchasedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassRewardClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassTaskCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundStartedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageBonusTimeActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageCurrencyCollectedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageMissionCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsDayUnlockedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsGrandPrizeClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsMilestoneClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsStarLostAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsStarReceivedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskCompletedAnalyticMessage.h"
#include "analytics/reporters/RecordEvent.h"
#include "analytics/service/IAnalyticService.h"
#include "platform/rx/MessageBroker.h"

namespace Orchardy::Scripts::Analytics {

using namespace AnalyticMessages::SpecialEvent;

// The broker is checked while the members are initialised: a null one throws
// std::invalid_argument, naming this reporter, before anything is subscribed. A null service is
// accepted here and shows only later, when each event is logged and dropped.
SpecialEventAnalyticReporter::SpecialEventAnalyticReporter(
    std::shared_ptr<IAnalyticService> analyticService, rx::MessageBroker* broker)
    : _analyticService(std::move(analyticService)), _broker(RequiredBroker(broker, "SpecialEventAnalyticReporter")) {
    // Must come after the members are set up, since it uses both _broker and _subscriptions. From
    // here on the subscriptions hold this object's address.
    SubscribeToAnalyticsMessages();
}

// Each line ties one record type to one handler. A handler left out of the list still compiles but
// gets no records, and one listed twice would send its event twice per record. The order of the
// lines carries no meaning, because no two handlers take the same type.
void SpecialEventAnalyticReporter::SubscribeToAnalyticsMessages() {
    // The record type is deduced from the handler's parameter, so passing
    // ReportDailyQuestsDayClaimEvent subscribes to DailyQuestsDayClaimAnalyticMessage. Handler
    // names must therefore not be overloaded: auto cannot deduce a type from an overload set.
    auto on = [this](auto handler) { RecordEvent::Subscribe(_broker, this, handler, _subscriptions); };
    on(&SpecialEventAnalyticReporter::ReportDailyQuestsDayClaimEvent);
    on(&SpecialEventAnalyticReporter::ReportDailyQuestsTaskClaimEvent);
    on(&SpecialEventAnalyticReporter::ReportFamiliarQuestStageCompleteEvent);
    on(&SpecialEventAnalyticReporter::ReportRuvaraRepeatableOrderCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportRuvaraChoiceOrderActivatedEvent);
    on(&SpecialEventAnalyticReporter::ReportRuvaraChoiceOrderCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportCollectionsRewardClaimEvent);
    on(&SpecialEventAnalyticReporter::ReportCollectionsCategoryRewardClaimEvent);
    on(&SpecialEventAnalyticReporter::ReportCoinCrazeEventStartedEvent);
    on(&SpecialEventAnalyticReporter::ReportBlackFridayActivatedEvent);
    on(&SpecialEventAnalyticReporter::ReportBlackFridayStampReceivedEvent);
    on(&SpecialEventAnalyticReporter::ReportBlackFridayMarketPurchaseEvent);
    on(&SpecialEventAnalyticReporter::ReportHatTrickStageCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportHatTrickFinishedEvent);
    on(&SpecialEventAnalyticReporter::ReportCrystalMineMissionCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportCrystalMineFinishedEvent);
    on(&SpecialEventAnalyticReporter::ReportMiniMergeCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportMiniMergeFinishedEvent);
    on(&SpecialEventAnalyticReporter::ReportSpecialEventActivatedEvent);
    on(&SpecialEventAnalyticReporter::ReportVitrageMissionCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportVitrageCurrencyCollectedEvent);
    on(&SpecialEventAnalyticReporter::ReportVitrageBonusTimeActivatedEvent);
    on(&SpecialEventAnalyticReporter::ReportStarlightCupRoundStartedEvent);
    on(&SpecialEventAnalyticReporter::ReportStarlightCupRoundFinishedEvent);
    on(&SpecialEventAnalyticReporter::ReportStarlightCupRoundClaimedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsDayUnlockedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsTaskCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsTaskClaimedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsMilestoneClaimedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsStarReceivedEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsStarLostEvent);
    on(&SpecialEventAnalyticReporter::ReportWeeklyGoalsGrandPrizeClaimedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassTaskCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassLevelCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassRewardClaimedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassOfferOpenedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassPurchasedEvent);
    on(&SpecialEventAnalyticReporter::ReportSeasonPassEndedEvent);
    on(&SpecialEventAnalyticReporter::ReportMiniMergeStageCompletedEvent);
    on(&SpecialEventAnalyticReporter::ReportMiniMergeProgressOfferClaimedEvent);
}

// Defined here and not in the header, as only the handlers below instantiate it. N comes from the
// braced key list, and ParamsOf refuses to compile unless it equals Record::kFieldCount. That
// check covers the count alone: two swapped keys would compile and send each value under the
// other's name.
template <class Record, size_t N>
void SpecialEventAnalyticReporter::Track(const char* eventName, const Record& record,
                                         const char* const (&keys)[N]) {
    // The parameters are built before the service is tested for null, so without a service that
    // work is done and then thrown away. The reporter's name goes only into the error line of the
    // log.
    RecordEvent::Track(_analyticService.get(), "SpecialEventAnalyticReporter", eventName,
                       RecordEvent::ParamsOf(record, keys));
}

// The braces are needed even for one key: they form an array of one pointer, giving N = 1, while a
// bare literal is an array of characters and would not match the parameter.
void SpecialEventAnalyticReporter::ReportDailyQuestsDayClaimEvent(const DailyQuestsDayClaimAnalyticMessage& m) {
    Track("daily_quests_day_claim", m, {"day_index"});
}

// Pairing is by position: a record that deconstructs to (3, 1) goes out as day_index 3 and
// task_index 1.
void SpecialEventAnalyticReporter::ReportDailyQuestsTaskClaimEvent(const DailyQuestsTaskClaimAnalyticMessage& m) {
    Track("daily_quests_task_claim", m, {"day_index", "task_index"});
}

// The bare key index is also used by the Ruvara, vitrage and milestone events, so its meaning
// depends on the event name.
void SpecialEventAnalyticReporter::ReportFamiliarQuestStageCompleteEvent(
    const FamiliarQuestStageCompleteAnalyticMessage& m) {
    Track("familiar_quest_stage_complete", m, {"index"});
}

// The event name puts "order" before "repeatable", the reverse of the record's name, which matters
// when searching for it.
void SpecialEventAnalyticReporter::ReportRuvaraRepeatableOrderCompletedEvent(
    const RuvaraRepeatableOrderCompletedAnalyticMessage& m) {
    Track("ruvara_order_repeatable_completed", m, {"index", "cycle"});
}

// Uses the same two keys as the completed event, so the two can be matched on index and
// chosen_reward. No link between them is kept here: a completion is sent whether or not an
// activation was seen.
void SpecialEventAnalyticReporter::ReportRuvaraChoiceOrderActivatedEvent(
    const RuvaraChoiceOrderActivatedAnalyticMessage& m) {
    Track("ruvara_order_choice_activated", m, {"index", "chosen_reward"});
}

// chosen_reward is read from the completion record itself, not recalled from the activation.
void SpecialEventAnalyticReporter::ReportRuvaraChoiceOrderCompletedEvent(
    const RuvaraChoiceOrderCompletedAnalyticMessage& m) {
    Track("ruvara_order_choice_completed", m, {"index", "chosen_reward"});
}

void SpecialEventAnalyticReporter::ReportCollectionsRewardClaimEvent(const CollectionsRewardClaimAnalyticMessage& m) {
    Track("collections_reward_claim", m, {"item_type", "level"});
}

// One field, so one key; a field added to the record stops this from compiling until its key is
// added too.
void SpecialEventAnalyticReporter::ReportCollectionsCategoryRewardClaimEvent(
    const CollectionsCategoryRewardClaimAnalyticMessage& m) {
    Track("collections_category_reward_claim", m, {"item_type"});
}

// The event says "activated" where the record says "started". The backends receive this string, so
// renaming the class leaves the data alone, while editing the string starts a different event.
void SpecialEventAnalyticReporter::ReportCoinCrazeEventStartedEvent(const CoinCrazeEventStartedAnalyticMessage& m) {
    Track("coin_craze_activated", m, {"duration", "total_duration"});
}

// The key day closes the list in all three Black Friday events, after the fields particular to
// each.
void SpecialEventAnalyticReporter::ReportBlackFridayActivatedEvent(const BlackFridayActivatedAnalyticMessage& m) {
    Track("black_friday_activated", m, {"card_size", "day"});
}

// is_completed is copied, not worked out: with stamp_number 5 and card_size 5, nothing here sets
// it to true.
void SpecialEventAnalyticReporter::ReportBlackFridayStampReceivedEvent(
    const BlackFridayStampReceivedAnalyticMessage& m) {
    Track("black_friday_stamp_received", m, {"stamp_number", "card_size", "sku", "is_completed", "day"});
}

// The price is sent unconverted, so it can be read only together with the currency beside it.
void SpecialEventAnalyticReporter::ReportBlackFridayMarketPurchaseEvent(
    const BlackFridayMarketPurchaseAnalyticMessage& m) {
    Track("black_friday_market_purchase", m, {"slot", "reward_id", "currency", "price", "day"});
}

// This key names its unit, unlike the time_left of other events. Nothing is converted on the way,
// so the record must already hold seconds.
void SpecialEventAnalyticReporter::ReportHatTrickStageCompletedEvent(const HatTrickStageCompletedAnalyticMessage& m) {
    Track("hat_trick_stage_completed", m, {"config_id", "stage", "time_left_sec"});
}

// The stage goes as stage_reached here but as stage in the stage event, so a query over both needs
// both keys.
void SpecialEventAnalyticReporter::ReportHatTrickFinishedEvent(const HatTrickFinishedAnalyticMessage& m) {
    Track("hat_trick_finished", m, {"config_id", "result", "stage_reached"});
}

// Laid out like the hat trick stage event, with mission in the place of stage.
void SpecialEventAnalyticReporter::ReportCrystalMineMissionCompletedEvent(
    const CrystalMineMissionCompletedAnalyticMessage& m) {
    Track("crystal_mine_mission_completed", m, {"config_id", "mission", "time_left_sec"});
}

// The four currency_ keys stand side by side, and a swap among them would go unnoticed by the
// compiler, so compare them with the record's field order when editing. No total is added to them.
void SpecialEventAnalyticReporter::ReportCrystalMineFinishedEvent(const CrystalMineFinishedAnalyticMessage& m) {
    Track("crystal_mine_finished", m,
          {"config_id", "result", "missions_completed", "currency_merge", "currency_orders", "currency_bubbles",
           "currency_purchases"});
}

// is_ticket_bought is third here and fifth in mini_merge_finished, since each list follows its own
// record; the lists cannot be copied from one to the other.
void SpecialEventAnalyticReporter::ReportMiniMergeCompletedEvent(const MiniMergeCompletedAnalyticMessage& m) {
    Track("mini_merge_completed", m, {"event_id", "hours_from_start", "is_ticket_bought"});
}

// is_completed and has_unclaimed are passed on independently; no combination of the two is checked
// or rejected.
void SpecialEventAnalyticReporter::ReportMiniMergeFinishedEvent(const MiniMergeFinishedAnalyticMessage& m) {
    Track("mini_merge_finished", m,
          {"event_id",
           "stage",
           "main_level",
           "is_completed",
           "is_ticket_bought",
           "has_unclaimed"});
}

// The name field tells what was activated, while the event name stays the same. Coin Craze and
// Black Friday have activation events of their own as well.
void SpecialEventAnalyticReporter::ReportSpecialEventActivatedEvent(const SpecialEventActivatedAnalyticMessage& m) {
    Track("special_event_activated", m, {"name", "config_id", "time_left"});
}

// with_bonus is taken from the record; it is not linked to an earlier vitrage_bonus_time_activated
// event.
void SpecialEventAnalyticReporter::ReportVitrageMissionCompletedEvent(const VitrageMissionCompletedAnalyticMessage& m) {
    Track("vitrage_mission_completed", m, {"index", "with_bonus", "time_left"});
}

// Counts are not summed: two records with counts 2 and 3 give two events, not one with 5.
void SpecialEventAnalyticReporter::ReportVitrageCurrencyCollectedEvent(
    const VitrageCurrencyCollectedAnalyticMessage& m) {
    Track("vitrage_currency_collected", m, {"source", "count"});
}

void SpecialEventAnalyticReporter::ReportVitrageBonusTimeActivatedEvent(
    const VitrageBonusTimeActivatedAnalyticMessage& m) {
    Track("vitrage_bonus_time_activated", m, {"index", "time_left"});
}

// balloon_id is sent at the start of a round only; the finished and claimed events carry the round
// but not the balloon.
void SpecialEventAnalyticReporter::ReportStarlightCupRoundStartedEvent(
    const StarlightCupRoundStartedAnalyticMessage& m) {
    Track("starlight_cup_round_started", m, {"round", "balloon_id", "time_left"});
}

// is_win is a field of its own and is not derived from place, so a change to what counts as a win
// belongs with the publisher.
void SpecialEventAnalyticReporter::ReportStarlightCupRoundFinishedEvent(
    const StarlightCupRoundFinishedAnalyticMessage& m) {
    Track("starlight_cup_round_finished", m, {"round", "time_left", "time_per_round", "place", "score", "is_win"});
}

// The finished event's list without time_per_round. Copying that list here would give six keys for
// five fields and fail to compile.
void SpecialEventAnalyticReporter::ReportStarlightCupRoundClaimedEvent(
    const StarlightCupRoundClaimedAnalyticMessage& m) {
    Track("starlight_cup_round_claimed", m, {"round", "time_left", "place", "score", "is_win"});
}

// config_variant leads each of the weekly goals events, so any one of them can be split by variant
// without joining it to another.
void SpecialEventAnalyticReporter::ReportWeeklyGoalsDayUnlockedEvent(const WeeklyGoalsDayUnlockedAnalyticMessage& m) {
    Track("weekly_goals_day_unlocked", m, {"config_variant", "day_index", "completed_tasks"});
}

// Of the two task events only this one has day_state; the claimed event stops at task_index.
void SpecialEventAnalyticReporter::ReportWeeklyGoalsTaskCompletedEvent(
    const WeeklyGoalsTaskCompletedAnalyticMessage& m) {
    Track("weekly_goals_task_completed", m, {"config_variant", "day_index", "task_index", "day_state"});
}

// Nothing here checks that a claim follows a completion; each record is reported on its own.
void SpecialEventAnalyticReporter::ReportWeeklyGoalsTaskClaimedEvent(const WeeklyGoalsTaskClaimedAnalyticMessage& m) {
    Track("weekly_goals_task_claimed", m, {"config_variant", "day_index", "task_index"});
}

void SpecialEventAnalyticReporter::ReportWeeklyGoalsMilestoneClaimedEvent(
    const WeeklyGoalsMilestoneClaimedAnalyticMessage& m) {
    Track("weekly_goals_milestone_claimed", m, {"config_variant", "index"});
}

// Sends the total held in the record; the size of the gain is not a separate field.
void SpecialEventAnalyticReporter::ReportWeeklyGoalsStarReceivedEvent(const WeeklyGoalsStarReceivedAnalyticMessage& m) {
    Track("weekly_goals_star_received", m, {"config_variant", "stars_total"});
}

// Has the same keys as the received event, so the event name alone shows the direction of the
// change.
void SpecialEventAnalyticReporter::ReportWeeklyGoalsStarLostEvent(const WeeklyGoalsStarLostAnalyticMessage& m) {
    Track("weekly_goals_star_lost", m, {"config_variant", "stars_total"});
}

void SpecialEventAnalyticReporter::ReportWeeklyGoalsGrandPrizeClaimedEvent(
    const WeeklyGoalsGrandPrizeClaimedAnalyticMessage& m) {
    Track("weekly_goals_grand_prize_claimed", m, {"config_variant"});
}

// state ends the list here and in the level, reward and offer events, but not in
// season_pass_ended, where it is third.
void SpecialEventAnalyticReporter::ReportSeasonPassTaskCompletedEvent(const SeasonPassTaskCompletedAnalyticMessage& m) {
    Track("season_pass_task_completed", m, {"task_type", "goal", "points", "is_bonus", "is_repeatable", "state"});
}

void SpecialEventAnalyticReporter::ReportSeasonPassLevelCompletedEvent(
    const SeasonPassLevelCompletedAnalyticMessage& m) {
    Track("season_pass_level_completed", m, {"level", "source", "state"});
}

// The key track is a field of the record and has nothing to do with the Track method.
void SpecialEventAnalyticReporter::ReportSeasonPassRewardClaimedEvent(const SeasonPassRewardClaimedAnalyticMessage& m) {
    Track("season_pass_reward_claimed", m, {"level", "track", "is_endless", "state"});
}

// placement is also sent with season_pass_purchased, which lets openings and purchases be compared
// by it.
void SpecialEventAnalyticReporter::ReportSeasonPassOfferOpenedEvent(const SeasonPassOfferOpenedAnalyticMessage& m) {
    Track("season_pass_offer_opened", m, {"placement", "state"});
}

// The longest list here, eight keys. The state goes as state_from, while the other season pass
// events use state, so a filter on state alone misses purchases.
void SpecialEventAnalyticReporter::ReportSeasonPassPurchasedEvent(const SeasonPassPurchasedAnalyticMessage& m) {
    Track("season_pass_purchased", m,
          {"sku",
           "placement",
           "window_name",
           "window_source",
           "state_from",
           "season_level",
           "phase",
           "days_left"});
}

// The tasks_ values come from the record; they are not tallied from the season_pass_task_completed
// events sent before.
void SpecialEventAnalyticReporter::ReportSeasonPassEndedEvent(const SeasonPassEndedAnalyticMessage& m) {
    Track("season_pass_ended", m,
          {"level",
           "points_total",
           "state",
           "tasks_daily",
           "tasks_bonus",
           "tasks_repeatable",
           "endless_claimed"});
}

// hours_from_start is third here but second in mini_merge_completed, again following each record's
// own order.
void SpecialEventAnalyticReporter::ReportMiniMergeStageCompletedEvent(const MiniMergeStageCompletedAnalyticMessage& m) {
    Track("mini_merge_stage_completed", m, {"event_id", "stage", "hours_from_start"});
}

void SpecialEventAnalyticReporter::ReportMiniMergeProgressOfferClaimedEvent(
    const MiniMergeProgressOfferClaimedAnalyticMessage& m) {
    Track("mini_merge_progress_offer_claimed", m, {"event_id", "row", "track"});
}

} // namespace Orchardy::Scripts::Analytics
