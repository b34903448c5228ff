/*
 * Drives the special-event and sticker reporters through a real analytics service and checks what
 * two backends, game analytics and telemetry, receive. A published record is turned into an event
 * by a reporter, handed to the service, extended with base parameters and converted for each
 * backend; the tests look at both the handed-over values and the delivered ones. Expected values
 * are written once in their original types, and AsReceivedBy derives each backend's form from
 * them. The service must be ready before the reporters are created, which the fixture's
 * constructor sees to.
 */
#include "../fixture/AnalyticsHarness.h"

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
#include "analytics/messages/sticker_collection/StarsShopOfferPurchasedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerSetCompletedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickersPlacedAnalyticMessage.h"
#include "analytics/reporters/SpecialEventAnalyticReporter.h"
#include "analytics/reporters/StickerCollectionAnalyticReporter.h"
#include "analytics/service/AnalyticEventData.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/MessageBroker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

using namespace analyticstest;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection;
using Orchardy::Scripts::Analytics::AnalyticEventData;
using Orchardy::Scripts::Analytics::SpecialEventAnalyticReporter;
using Orchardy::Scripts::Analytics::StickerCollectionAnalyticReporter;
using Orchardy::Scripts::Quests::EWeeklyGoalsDayState;
using platform::analytics_sdk::Param;
using platform::analytics_sdk::ParamValue;

namespace {

// No wallet in this rig: the three balances are null, so these are the base
// parameters that follow an event's own keys.
const std::vector<std::string> kBaseKeys = {"session_num", "app_loaded_num", "player_level", "sets_completed",
                                            "stickers_collected", "ab_group"};

// A value as the reporter hands it over, before a backend converts it.
using Sent = std::variant<std::monostate, int32_t, double, bool, std::string>;
// These four one-letter helpers fix which alternative of Sent a table entry holds, so that a whole
// number stays an int32_t, and a string literal becomes text instead of relying on a conversion
// from a character pointer.
Sent I(int32_t v) { return v; }
Sent D(double v) { return v; }
Sent B(bool v) { return v; }
Sent S(std::string v) { return v; }

// One expected parameter. A value written as {} is the first alternative of Sent, std::monostate,
// and stands for null.
struct Expected {
    std::string key;
    Sent value;
};

// What each backend receives of a handed-over value: game analytics widens
// int to long, telemetry sends int and bool as text; null reaches neither.
std::vector<Param> AsReceivedBy(const std::string& sdk, const std::vector<Expected>& sent) {
    // For example, {"index", I(5)} becomes the text "5" for telemetry and a 64-bit 5 for game
    // analytics, and B(false) becomes "False" or a real false. Doubles and strings are the same
    // for both. Any sdk name other than "telemetry" takes the game analytics path, so a third
    // backend would need its own branch here.
    std::vector<Param> params;
    for (const Expected& e : sent) {
        // A null is left out entirely, key included, so the expected list gets shorter than the
        // one handed over. Skipping it here also means that the last branch below can only meet a
        // string, and std::get cannot throw there.
        if (std::holds_alternative<std::monostate>(e.value)) continue;
        ParamValue value;
        if (auto* i = std::get_if<int32_t>(&e.value))
            value = sdk == "telemetry" ? ParamValue(std::to_string(*i)) : ParamValue(int64_t{*i});
        else if (auto* b = std::get_if<bool>(&e.value))
            value = sdk == "telemetry" ? ParamValue(std::string(*b ? "True" : "False")) : ParamValue(*b);
        else if (auto* d = std::get_if<double>(&e.value))
            value = *d;
        else
            value = std::get<std::string>(e.value);
        params.push_back({e.key, value});
    }
    return params;
}

// Holds its own copy of the record, because the tables are filled with temporaries and the records
// are published later, in a loop. The broker is passed at call time, so a table doesn't depend on
// a particular one.
template <class Record>
std::function<void(rx::MessageBroker&)> Pub(Record record) {
    return [record](rx::MessageBroker& broker) { broker.Publish(record); };
}

// One table row: the event name to look for, the action that triggers it and the event's own
// parameters. Base parameters are not listed, since OwnParams and HandedOver remove them before
// the comparison.
struct EventCase {
    const char* event;
    std::function<void(rx::MessageBroker&)> publish;
    // In sending order, with the types the reporter hands over and not those a backend ends up
    // with.
    std::vector<Expected> sent;
};

// Both reporters over a real service whose start-up and remote configuration
// are done, on their own broker; every event handed to the backends is kept.
struct SpecialEventReportersTest : ::testing::Test {
    // The order matters: CreateReady comes first because everything after it uses h.service. The
    // tracking handler is attached before the reporters exist, so that nothing they send can be
    // missed in handed.
    SpecialEventReportersTest() {
        h.CreateReady();
        tracked = h.service->OnEventTrack([this](const AnalyticEventData& e) { handed.push_back(e); });
        special = std::make_unique<SpecialEventAnalyticReporter>(h.service, &broker);
        stickers = std::make_unique<StickerCollectionAnalyticReporter>(h.service, &broker);
    }

    // The records of one event on one backend, in delivery order.
    std::vector<platform::analytics_sdk::AnalyticsRecord> Delivered(const char* sdk, const std::string& event) {
        // Nothing in this fixture clears the delivered records between publishes, so the counts
        // expected by the tests cover all events of that name since the test began.
        return h.EventsNamed(sdk, event);
    }

    // The event's own parameters, after checking the base parameters follow them.
    static std::vector<Param> OwnParams(const platform::analytics_sdk::AnalyticsRecord& record) {
        // A day claim arrives with seven parameters, its own day_index and the six base keys; the
        // last six are compared with kBaseKeys and the first one is returned. Because the split
        // goes by position, a base parameter placed before an own one would show up as a failure.
        std::vector<std::string> keys = KeysOf(record);
        // With fewer than six parameters the subtraction below would step before the start of the
        // vector. Returning the whole list instead leaves the mismatch to be reported by the
        // caller's comparison.
        if (keys.size() < kBaseKeys.size()) return record.params;
        const std::vector<std::string> tail(keys.end() - static_cast<std::ptrdiff_t>(kBaseKeys.size()), keys.end());
        // An EXPECT and not an ASSERT, because the fatal GoogleTest macros return without a value
        // and so can't be used in a function that returns one. After a mismatch the function still
        // cuts off the last six.
        EXPECT_EQ(tail, kBaseKeys) << record.name;
        return {record.params.begin(), record.params.end() - static_cast<std::ptrdiff_t>(kBaseKeys.size())};
    }

    // Members are destroyed from the bottom up: both reporters go before the broker and the
    // harness they were built on, and the tracking handle goes before the vector its handler
    // writes into. Keep this order when adding members.
    AnalyticsHarness h;
    rx::MessageBroker broker;
    // Events as the service's tracking callback passes them on, where nulls are still present. The
    // backends' records can't show those, so the test for null ids reads this list too.
    std::vector<AnalyticEventData> handed;
    rx::Disposable tracked;
    std::unique_ptr<SpecialEventAnalyticReporter> special;
    std::unique_ptr<StickerCollectionAnalyticReporter> stickers;
};

TEST_F(SpecialEventReportersTest, EveryRecordReachesBothBackendsAsItsEventWithItsKeysInOrder) {
    // The numbers in the table all differ, so a value sent under a neighbouring key, or taken from
    // the wrong field, can't match by chance. The doubles end in .25, which is exact in binary and
    // would be lost if a reporter cut them to whole numbers.
    const std::vector<EventCase> cases = {
        {"daily_quests_day_claim", Pub(DailyQuestsDayClaimAnalyticMessage(2)),
         {{"day_index", I(2)}}},
        {"daily_quests_task_claim", Pub(DailyQuestsTaskClaimAnalyticMessage(3, 4)),
         {{"day_index", I(3)}, {"task_index", I(4)}}},
        {"familiar_quest_stage_complete", Pub(FamiliarQuestStageCompleteAnalyticMessage(5)),
         {{"index", I(5)}}},
        {"ruvara_order_repeatable_completed", Pub(RuvaraRepeatableOrderCompletedAnalyticMessage(6, 7)),
         {{"index", I(6)}, {"cycle", I(7)}}},
        {"ruvara_order_choice_activated", Pub(RuvaraChoiceOrderActivatedAnalyticMessage(8, "sticker_pack")),
         {{"index", I(8)}, {"chosen_reward", S("sticker_pack")}}},
        {"ruvara_order_choice_completed", Pub(RuvaraChoiceOrderCompletedAnalyticMessage(9, "sticker_pack")),
         {{"index", I(9)}, {"chosen_reward", S("sticker_pack")}}},
        {"collections_reward_claim", Pub(CollectionsRewardClaimAnalyticMessage("flowers", 10)),
         {{"item_type", S("flowers")}, {"level", I(10)}}},
        {"collections_category_reward_claim", Pub(CollectionsCategoryRewardClaimAnalyticMessage("flowers")),
         {{"item_type", S("flowers")}}},
        {"coin_craze_activated", Pub(CoinCrazeEventStartedAnalyticMessage(11.25, 12.25)),
         {{"duration", D(11.25)}, {"total_duration", D(12.25)}}},
        {"black_friday_activated", Pub(BlackFridayActivatedAnalyticMessage(13, 14)),
         {{"card_size", I(13)}, {"day", I(14)}}},
        {"black_friday_stamp_received", Pub(BlackFridayStampReceivedAnalyticMessage(15, 16, "gems_pack_3", false, 18)),
         {{"stamp_number", I(15)}, {"card_size", I(16)}, {"sku", S("gems_pack_3")}, {"is_completed", B(false)}, {"day", I(18)}}},
        {"black_friday_market_purchase", Pub(BlackFridayMarketPurchaseAnalyticMessage(19, "bf_chest_2", "gems", 20, 21)),
         {{"slot", I(19)}, {"reward_id", S("bf_chest_2")}, {"currency", S("gems")}, {"price", I(20)}, {"day", I(21)}}},
        {"hat_trick_stage_completed", Pub(HatTrickStageCompletedAnalyticMessage("hat_trick_spring", 22, 23.25)),
         {{"config_id", S("hat_trick_spring")}, {"stage", I(22)}, {"time_left_sec", D(23.25)}}},
        {"hat_trick_finished", Pub(HatTrickFinishedAnalyticMessage("hat_trick_spring", "success", 24)),
         {{"config_id", S("hat_trick_spring")}, {"result", S("success")}, {"stage_reached", I(24)}}},
        {"crystal_mine_mission_completed", Pub(CrystalMineMissionCompletedAnalyticMessage("hat_trick_spring", 25, 26.25)),
         {{"config_id", S("hat_trick_spring")}, {"mission", I(25)}, {"time_left_sec", D(26.25)}}},
        {"crystal_mine_finished", Pub(CrystalMineFinishedAnalyticMessage("hat_trick_spring", "success", 27, 28, 29, 30, 31)),
         {{"config_id", S("hat_trick_spring")}, {"result", S("success")}, {"missions_completed", I(27)}, {"currency_merge", I(28)}, {"currency_orders", I(29)}, {"currency_bubbles", I(30)}, {"currency_purchases", I(31)}}},
        {"mini_merge_completed", Pub(MiniMergeCompletedAnalyticMessage("traveler_forest", 32.25, false)),
         {{"event_id", S("traveler_forest")}, {"hours_from_start", D(32.25)}, {"is_ticket_bought", B(false)}}},
        {"mini_merge_finished", Pub(MiniMergeFinishedAnalyticMessage("traveler_forest", 34, 35, true, false, true)),
         {{"event_id", S("traveler_forest")}, {"stage", I(34)}, {"main_level", I(35)}, {"is_completed", B(true)}, {"is_ticket_bought", B(false)}, {"has_unclaimed", B(true)}}},
        {"special_event_activated", Pub(SpecialEventActivatedAnalyticMessage("VitrageSpecialEvent", "hat_trick_spring", 39.25)),
         {{"name", S("VitrageSpecialEvent")}, {"config_id", S("hat_trick_spring")}, {"time_left", D(39.25)}}},
        {"vitrage_mission_completed", Pub(VitrageMissionCompletedAnalyticMessage(40, false, 42.25)),
         {{"index", I(40)}, {"with_bonus", B(false)}, {"time_left", D(42.25)}}},
        {"vitrage_currency_collected", Pub(VitrageCurrencyCollectedAnalyticMessage("merge", 43)),
         {{"source", S("merge")}, {"count", I(43)}}},
        {"vitrage_bonus_time_activated", Pub(VitrageBonusTimeActivatedAnalyticMessage(44, 45.25)),
         {{"index", I(44)}, {"time_left", D(45.25)}}},
        {"starlight_cup_round_started", Pub(StarlightCupRoundStartedAnalyticMessage(46, "balloon_red", 47.25)),
         {{"round", I(46)}, {"balloon_id", S("balloon_red")}, {"time_left", D(47.25)}}},
        {"starlight_cup_round_finished", Pub(StarlightCupRoundFinishedAnalyticMessage(48, 49.25, 50.25, 51, 52, false)),
         {{"round", I(48)}, {"time_left", D(49.25)}, {"time_per_round", D(50.25)}, {"place", I(51)}, {"score", I(52)}, {"is_win", B(false)}}},
        {"starlight_cup_round_claimed", Pub(StarlightCupRoundClaimedAnalyticMessage(54, 55.25, 56, 57, true)),
         {{"round", I(54)}, {"time_left", D(55.25)}, {"place", I(56)}, {"score", I(57)}, {"is_win", B(true)}}},
        {"weekly_goals_day_unlocked", Pub(WeeklyGoalsDayUnlockedAnalyticMessage(59, 60, 61)),
         {{"config_variant", I(59)}, {"day_index", I(60)}, {"completed_tasks", I(61)}}},
        {"weekly_goals_task_completed", Pub(WeeklyGoalsTaskCompletedAnalyticMessage(62, 63, 64, EWeeklyGoalsDayState::ReadyToUnlock)),
         {{"config_variant", I(62)}, {"day_index", I(63)}, {"task_index", I(64)}, {"day_state", S("ReadyToUnlock")}}},
        {"weekly_goals_task_claimed", Pub(WeeklyGoalsTaskClaimedAnalyticMessage(65, 66, 67)),
         {{"config_variant", I(65)}, {"day_index", I(66)}, {"task_index", I(67)}}},
        {"weekly_goals_milestone_claimed", Pub(WeeklyGoalsMilestoneClaimedAnalyticMessage(68, 69)),
         {{"config_variant", I(68)}, {"index", I(69)}}},
        {"weekly_goals_star_received", Pub(WeeklyGoalsStarReceivedAnalyticMessage(70, 71)),
         {{"config_variant", I(70)}, {"stars_total", I(71)}}},
        {"weekly_goals_star_lost", Pub(WeeklyGoalsStarLostAnalyticMessage(72, 73)),
         {{"config_variant", I(72)}, {"stars_total", I(73)}}},
        {"weekly_goals_grand_prize_claimed", Pub(WeeklyGoalsGrandPrizeClaimedAnalyticMessage(74)),
         {{"config_variant", I(74)}}},
        {"season_pass_task_completed", Pub(SeasonPassTaskCompletedAnalyticMessage("MakeMerges", 75, 76, false, true, "Vip")),
         {{"task_type", S("MakeMerges")}, {"goal", I(75)}, {"points", I(76)}, {"is_bonus", B(false)}, {"is_repeatable", B(true)}, {"state", S("Vip")}}},
        {"season_pass_level_completed", Pub(SeasonPassLevelCompletedAnalyticMessage(79, "merge", "Vip")),
         {{"level", I(79)}, {"source", S("merge")}, {"state", S("Vip")}}},
        {"season_pass_reward_claimed", Pub(SeasonPassRewardClaimedAnalyticMessage(80, "premium", false, "Vip")),
         {{"level", I(80)}, {"track", S("premium")}, {"is_endless", B(false)}, {"state", S("Vip")}}},
        {"season_pass_offer_opened", Pub(SeasonPassOfferOpenedAnalyticMessage("top_panel", "Vip")),
         {{"placement", S("top_panel")}, {"state", S("Vip")}}},
        {"season_pass_purchased", Pub(SeasonPassPurchasedAnalyticMessage("gems_pack_3", "top_panel", "SeasonPassOfferWindow", "badge_click", "Free", 82, "season", 83)),
         {{"sku", S("gems_pack_3")}, {"placement", S("top_panel")}, {"window_name", S("SeasonPassOfferWindow")}, {"window_source", S("badge_click")}, {"state_from", S("Free")}, {"season_level", I(82)}, {"phase", S("season")}, {"days_left", I(83)}}},
        {"season_pass_ended", Pub(SeasonPassEndedAnalyticMessage(84, 85, "Vip", 86, 87, 88, 89)),
         {{"level", I(84)}, {"points_total", I(85)}, {"state", S("Vip")}, {"tasks_daily", I(86)}, {"tasks_bonus", I(87)}, {"tasks_repeatable", I(88)}, {"endless_claimed", I(89)}}},
        {"mini_merge_stage_completed", Pub(MiniMergeStageCompletedAnalyticMessage("traveler_forest", 90, 91.25)),
         {{"event_id", S("traveler_forest")}, {"stage", I(90)}, {"hours_from_start", D(91.25)}}},
        {"mini_merge_progress_offer_claimed", Pub(MiniMergeProgressOfferClaimedAnalyticMessage("traveler_forest", 92, "premium")),
         {{"event_id", S("traveler_forest")}, {"row", I(92)}, {"track", S("premium")}}},
        {"stars_shop_offer_purchased", Pub(StarsShopOfferPurchasedAnalyticMessage("stars_shop_enchanted", 93, 94)),
         {{"offer_id", S("stars_shop_enchanted")}, {"price", I(93)}, {"stars", I(94)}}},
        {"sticker_set_completed", Pub(StickerSetCompletedAnalyticMessage("garden_set")),
         {{"set_id", S("garden_set")}}},
        {"sticker_pack_opened", Pub(StickerPackOpenedAnalyticMessage("pack_gold", false, true)),
         {{"pack_id", S("pack_gold")}, {"with_new", B(false)}, {"with_guaranteed_new", B(true)}}},
        {"stickers_placed", Pub(StickersPlacedAnalyticMessage("garden_set", 97, 98)),
         {{"set_id", S("garden_set")}, {"stickers_placed", I(97)}, {"set_progress", I(98)}}},

    };
    // The 44 rows are 40 special-event records and 4 sticker records. A new record needs a row and
    // a higher number here; the assertion stops the test before anything is published if the two
    // disagree.
    ASSERT_EQ(cases.size(), 44u) << "every record of both reporters";
    // Both reporters listen on the same broker, so exactly one event per record and backend also
    // shows that the two don't both answer the same record. Each event name occurs in a single
    // row, which is why the count stays at one although the records pile up over the loop.
    for (const EventCase& c : cases) {
        c.publish(broker);
        for (const char* sdk : {"game_analytics", "telemetry"}) {
            auto sent = Delivered(sdk, c.event);
            // Ends the test on a mismatch, because sent[0] is read on the next line and would not
            // exist if nothing had been delivered.
            ASSERT_EQ(sent.size(), 1u) << c.event << " on " << sdk;
            EXPECT_EQ(OwnParams(sent[0]), AsReceivedBy(sdk, c.sent)) << c.event << " on " << sdk;
        }
    }
}

// The handed-over parameters of every event of that name, in order.
std::vector<std::vector<Expected>> HandedOver(const std::vector<AnalyticEventData>& handed, const std::string& event) {
    // Each inner list is one event. The handed list collects every event of the test, so events
    // are picked by name, and a name that never occurred gives an empty outer list.
    std::vector<std::vector<Expected>> events;
    for (const AnalyticEventData& e : handed) {
        if (e.eventName != event) continue;
        std::vector<Expected> own;
        for (const auto& entry : e.eventParams.entries()) {
            // Base parameters are recognised here by key and not by position, unlike in OwnParams.
            // An event's own parameter with one of these names would therefore vanish from the
            // result as well.
            if (std::find(kBaseKeys.begin(), kBaseKeys.end(), entry.key) != kBaseKeys.end()) continue;
            // The three balances have to be named separately: they are null in this rig and so
            // never reach a backend, which is why kBaseKeys doesn't contain them, but at this
            // stage nulls have not been dropped yet.
            if (entry.key == "coins" || entry.key == "energy" || entry.key == "gems") continue;
            // Converts the service's value type to Sent alternative by alternative. A null passes
            // through as std::monostate and so compares equal to an expected {}.
            Sent value = std::visit(
                [](const auto& v) -> Sent {
                    using V = std::decay_t<decltype(v)>;
                    // Sent has no 64-bit integer and no float. Instead of being converted quietly,
                    // such a value becomes a marker text that none of the expected lists contains,
                    // so the comparison fails and shows what happened. The check is made at
                    // compile time, so the plain return is not instantiated for those two types.
                    if constexpr (std::is_same_v<V, int64_t> || std::is_same_v<V, float>)
                        return std::string("unexpected type");
                    else
                        return v;
                },
                entry.value);
            own.push_back({entry.key, value});
        }
        events.push_back(std::move(own));
    }
    return events;
}

// Needed by EXPECT_EQ when it compares the nested lists from HandedOver. Variants are equal only
// if they hold the same alternative, so I(2) and D(2.0) differ. It has to stay in the namespace of
// Expected, where the comparison inside std::vector finds it by argument-dependent lookup.
bool operator==(const Expected& a, const Expected& b) { return a.key == b.key && a.value == b.value; }

TEST_F(SpecialEventReportersTest, ANullTravelerEventIdIsHandedOverAsNullAndReachesNeitherBackend) {
    // These are the four mini merge events with an event_id, each built with std::nullopt in its
    // place. The other parameters keep ordinary values, including a 0.0 for the hours, which must
    // be delivered and not be treated as absent.
    const std::vector<EventCase> cases = {
        {"mini_merge_completed", Pub(MiniMergeCompletedAnalyticMessage(std::nullopt, 30.5, false)),
         {{"event_id", {}}, {"hours_from_start", D(30.5)}, {"is_ticket_bought", B(false)}}},
        {"mini_merge_finished", Pub(MiniMergeFinishedAnalyticMessage(std::nullopt, 4, 9, true, true, false)),
         {{"event_id", {}}, {"stage", I(4)}, {"main_level", I(9)}, {"is_completed", B(true)},
          {"is_ticket_bought", B(true)}, {"has_unclaimed", B(false)}}},
        {"mini_merge_stage_completed", Pub(MiniMergeStageCompletedAnalyticMessage(std::nullopt, 2, 0.0)),
         {{"event_id", {}}, {"stage", I(2)}, {"hours_from_start", D(0.0)}}},
        {"mini_merge_progress_offer_claimed",
         Pub(MiniMergeProgressOfferClaimedAnalyticMessage(std::nullopt, 1, MiniMergeProgressOfferClaimedAnalyticMessage::TRACK_VIP)),
         {{"event_id", {}}, {"row", I(1)}, {"track", S("vip")}}},
    };
    for (const EventCase& c : cases) {
        c.publish(broker);
        // First half of the rule: the reporter doesn't drop the key itself but hands it over with
        // a null value. For mini_merge_finished that makes six own parameters here, of which five
        // are left at each backend.
        EXPECT_EQ(HandedOver(handed, c.event), std::vector<std::vector<Expected>>{c.sent}) << c.event;
        for (const char* sdk : {"game_analytics", "telemetry"}) {
            auto sent = Delivered(sdk, c.event);
            ASSERT_EQ(sent.size(), 1u) << c.event << " on " << sdk;
            // ParamOf is expected to give a null pointer, meaning that the key itself is gone, not
            // that it arrived with an empty value. The next check then shows that the remaining
            // parameters are unaffected and still in order.
            EXPECT_EQ(ParamOf(sent[0], "event_id"), nullptr) << c.event << " on " << sdk;
            EXPECT_EQ(OwnParams(sent[0]), AsReceivedBy(sdk, c.sent)) << c.event << " on " << sdk;
        }
    }
}

TEST_F(SpecialEventReportersTest, TwoEqualRecordsGiveTwoEqualEvents) {
    const CrystalMineMissionCompletedAnalyticMessage mission("crystal_mine_base", 2, 3600.0);
    const StickersPlacedAnalyticMessage placed("garden_set", 2, 9);
    // The missions are published as an object and a copy of it, the stickers as the same object
    // twice. Neither equal content nor the same identity may lead to a skipped event, in contrast
    // to the order-ready event of the merge screen reporter.
    broker.Publish(mission);
    broker.Publish(CrystalMineMissionCompletedAnalyticMessage(mission));
    broker.Publish(placed);
    broker.Publish(placed);
    for (const char* event : {"crystal_mine_mission_completed", "stickers_placed"}) {
        for (const char* sdk : {"game_analytics", "telemetry"}) {
            auto sent = Delivered(sdk, event);
            ASSERT_EQ(sent.size(), 2u) << event << " on " << sdk;
            // Compares the full parameter lists, base parameters included, so nothing that the
            // service adds may change between the two publishes either.
            EXPECT_EQ(sent[0].params, sent[1].params) << event << " on " << sdk;
        }
    }
}

TEST_F(SpecialEventReportersTest, TheDayStateGoesByItsValuesName) {
    // The day state leaves the reporter as text, so both backends are expected to get the same
    // string and no per-backend conversion is needed. The cast value 7 is sent as its number in
    // text form instead of being dropped.
    const std::vector<std::pair<EWeeklyGoalsDayState, std::string>> cases = {
        {EWeeklyGoalsDayState::Locked, "Locked"},
        {EWeeklyGoalsDayState::ReadyToUnlock, "ReadyToUnlock"},
        {EWeeklyGoalsDayState::Open, "Open"},
        {static_cast<EWeeklyGoalsDayState>(7), "7"}, // a saved number that names no value
    };
    // All four states are published before anything is read. The records then come back in
    // publishing order, so the i-th delivered event belongs to the i-th case.
    for (const auto& [state, name] : cases) broker.Publish(WeeklyGoalsTaskCompletedAnalyticMessage(1, 3, 4, state));
    for (const char* sdk : {"game_analytics", "telemetry"}) {
        auto sent = Delivered(sdk, "weekly_goals_task_completed");
        ASSERT_EQ(sent.size(), cases.size()) << sdk;
        for (size_t i = 0; i < cases.size(); ++i)
            EXPECT_EQ(ParamOf(sent[i], "day_state")->value, ParamValue(cases[i].second)) << sdk << " " << i;
    }
}

TEST_F(SpecialEventReportersTest, EveryRunStartSendsItsFeaturesNameConfigIdAndTimeLeft) {
    // The three arguments of one SpecialEventActivatedAnalyticMessage. All features share this
    // record type and event name, so the name parameter is what tells them apart at a backend.
    struct Start {
        const char* name;
        const char* configId;
        double timeLeft;
    };
    // Thirteen features, each with its own config id. Some times have a fraction, such as 172800.5
    // or 259199.75, and must arrive unrounded.
    const Start starts[] = {
        {"VitrageSpecialEvent", "vitrage_autumn", 259200.0},
        {"StarlightCupSpecialEvent", "starlight_cup_config_base", 172800.5},
        {"SeasonPassSpecialEvent", "season_pass_config_base", 2419200.0},
        {"MiniMergeTokensSpecialEvent", "mini_merge_tokens_bakery", 86400.0},
        {"MiniMergeTravelerSpecialEvent", "traveler_forest", 345600.0},
        {"HatTrickSpecialEvent", "hat_trick_spring", 1500.0},
        {"RuvaraChoiceSpecialEvent", "ruvara_choice_config_2", 7200.0},
        {"CrystalMineSpecialEvent", "crystal_mine_base", 43200.25},
        {"EnergyPactPromotion", "energy_pact_config_base", 10800.0},
        {"DiamondPackPromotion", "diamond_pack_promotion_config_base", 86400.0},
        {"ChainPromotion", "chain_promotion_gems", 21600.0},
        {"BlackFridayPromotion", "black_friday_config_base", 259199.75},
        {"DiscoPartyPromotion", "disco_party_night", 3600.0},
    };
    for (const Start& s : starts) broker.Publish(SpecialEventActivatedAnalyticMessage(s.name, s.configId, s.timeLeft));
    for (const char* sdk : {"game_analytics", "telemetry"}) {
        auto sent = Delivered(sdk, "special_event_activated");
        // Guards the indexing below: the loop runs over the delivered events but reads starts[i],
        // so a surplus event would otherwise run past the end of the array.
        ASSERT_EQ(sent.size(), std::size(starts)) << sdk;
        // One expected list serves both backends, because text and doubles are delivered unchanged
        // to each; integers or booleans would have to go through AsReceivedBy.
        for (size_t i = 0; i < sent.size(); ++i)
            EXPECT_EQ(OwnParams(sent[i]), (std::vector<Param>{{"name", std::string(starts[i].name)},
                                                              {"config_id", std::string(starts[i].configId)},
                                                              {"time_left", starts[i].timeLeft}}))
                << sdk << " " << starts[i].name;
    }
}

TEST_F(SpecialEventReportersTest, ThreeMissionsReachedAtOnceGiveThreeEventsInTheirOrder) {
    // The three records differ only in the mission number and have the same time left, so the
    // mission is the only value by which their order can be checked.
    for (int mission : {4, 5, 6}) broker.Publish(CrystalMineMissionCompletedAnalyticMessage("crystal_mine_base", mission, 5400.5));
    for (const char* sdk : {"game_analytics", "telemetry"}) {
        // Gathering the values into one vector lets a single comparison cover both the number of
        // events and their order: a lost, doubled or swapped mission changes the list.
        std::vector<ParamValue> missions;
        for (const auto& record : Delivered(sdk, "crystal_mine_mission_completed")) missions.push_back(ParamOf(record, "mission")->value);
        // Wrapped in std::string because comparing the two character pointers directly would
        // compare addresses and not the text. The flag selects the expected form: "4", "5", "6"
        // for telemetry and 64-bit numbers for game analytics.
        const bool text = std::string(sdk) == "telemetry";
        EXPECT_EQ(missions, (text ? std::vector<ParamValue>{std::string("4"), std::string("5"), std::string("6")}
                                  : std::vector<ParamValue>{int64_t{4}, int64_t{5}, int64_t{6}}))
            << sdk;
    }
}

} // namespace
