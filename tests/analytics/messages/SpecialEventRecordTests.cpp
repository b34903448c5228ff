/*
 * Pins how the special event and sticker pack messages behave as values: their text form,
 * equality, hashes and Deconstruct. The tests pick record types whose fields show the case at
 * hand, such as optional strings, booleans, an enum or doubles. No broker, reporter or backend
 * takes part, so a failure here points at the records themselves.
 */
#include "analytics/messages/special_event/CoinCrazeEventStartedAnalyticMessage.h"
#include "analytics/messages/special_event/MiniMergeFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/RuvaraChoiceOrderActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassRewardClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsGrandPrizeClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/WeeklyGoalsTaskCompletedAnalyticMessage.h"
#include "analytics/messages/sticker_collection/StickerPackOpenedAnalyticMessage.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <unordered_set>
#include <utility>

using namespace Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent;
using namespace Orchardy::Scripts::Analytics::AnalyticMessages::StickerCollection;
using Orchardy::Scripts::Quests::EWeeklyGoalsDayState;

namespace {

TEST(SpecialEventRecords, TextFormWritesEveryKindOfFieldAsTheRecordsDo) {
    // Pairs of actual and expected text. Booleans print as True and False, the enum by its name,
    // and doubles without padding, so 900 stays 900 while 1234.5 keeps its fraction. An absent
    // eventId leaves its label with nothing after it, while -1 prints as an ordinary number.
    const std::pair<std::string, std::string> cases[] = {
        {MiniMergeFinishedAnalyticMessage("traveler_forest", 3, 12, true, false, true).ToString(),
         "MiniMergeFinishedAnalyticMessage { eventId = traveler_forest, stage = 3, mainLevel = 12, isCompleted = True, "
         "isTicketBought = False, hasUnclaimed = True }"},
        {MiniMergeFinishedAnalyticMessage(std::nullopt, 0, -1, false, false, false).ToString(),
         "MiniMergeFinishedAnalyticMessage { eventId = , stage = 0, mainLevel = -1, isCompleted = False, "
         "isTicketBought = False, hasUnclaimed = False }"},
        {WeeklyGoalsTaskCompletedAnalyticMessage(2, 6, 4, EWeeklyGoalsDayState::ReadyToUnlock).ToString(),
         "WeeklyGoalsTaskCompletedAnalyticMessage { configVariant = 2, dayIndex = 6, taskIndex = 4, "
         "dayState = ReadyToUnlock }"},
        {CoinCrazeEventStartedAnalyticMessage(900, 1234.5).ToString(),
         "CoinCrazeEventStartedAnalyticMessage { duration = 900, totalDuration = 1234.5 }"},
        {StickerPackOpenedAnalyticMessage("pack_gold", true, false).ToString(),
         "StickerPackOpenedAnalyticMessage { packId = pack_gold, withNewCards = True, withGuaranteedNew = False }"},
        {WeeklyGoalsGrandPrizeClaimedAnalyticMessage(1).ToString(),
         "WeeklyGoalsGrandPrizeClaimedAnalyticMessage { configVariant = 1 }"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(SpecialEventRecords, EqualityGoesOverEveryFieldInOrderAndHashesAgree) {
    const RuvaraChoiceOrderActivatedAnalyticMessage base(2, "energy");
    const RuvaraChoiceOrderActivatedAnalyticMessage copy = base;
    EXPECT_EQ(base, copy);
    EXPECT_EQ(base.Hash(), copy.Hash());
    EXPECT_NE(base, RuvaraChoiceOrderActivatedAnalyticMessage(3, "energy"));
    EXPECT_NE(base, RuvaraChoiceOrderActivatedAnalyticMessage(2, "item"));
    EXPECT_NE(base, RuvaraChoiceOrderActivatedAnalyticMessage(2, std::nullopt)) << "null is not a value";
    // Two absent values do match each other, as long as the first field agrees too.
    EXPECT_EQ(RuvaraChoiceOrderActivatedAnalyticMessage(2, std::nullopt),
              RuvaraChoiceOrderActivatedAnalyticMessage(2, std::nullopt));

    // Both records hold the same two strings in exchanged positions. Comparing the fields as an
    // unordered group would call them equal, so this pair proves the comparison goes position by
    // position.
    const SeasonPassRewardClaimedAnalyticMessage free(4, "free", false, "Vip");
    const SeasonPassRewardClaimedAnalyticMessage swapped(4, "Vip", false, "free");
    EXPECT_NE(free, swapped) << "field order counts";
    // The explicit copy merges with free, so three inserts give two entries; that works only when
    // the copy's hash matches too.
    std::unordered_set<SeasonPassRewardClaimedAnalyticMessage> seen{free, SeasonPassRewardClaimedAnalyticMessage(free),
                                                                   swapped};
    EXPECT_EQ(seen.size(), 2u);
}

TEST(SpecialEventRecords, NotANumberEqualsItselfAndZeroesOfBothSignsAreOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CoinCrazeEventStartedAnalyticMessage unknown(900, nan);
    // The record is compared with its own copy, so NaN meets NaN; the built-in == on doubles would
    // answer false here.
    EXPECT_EQ(unknown, CoinCrazeEventStartedAnalyticMessage(unknown));
    EXPECT_EQ(unknown.Hash(), CoinCrazeEventStartedAnalyticMessage(900, -nan).Hash());
    EXPECT_NE(unknown, CoinCrazeEventStartedAnalyticMessage(900, 0));
    EXPECT_EQ(CoinCrazeEventStartedAnalyticMessage(0.0, 1), CoinCrazeEventStartedAnalyticMessage(-0.0, 1));
    EXPECT_EQ(CoinCrazeEventStartedAnalyticMessage(0.0, 1).Hash(), CoinCrazeEventStartedAnalyticMessage(-0.0, 1).Hash());
}

TEST(SpecialEventRecords, DeconstructGivesTheFieldsInConstructorOrder) {
    // The booleans run true, false, true and the ints 3 and 12, so exchanging two neighbours
    // within either group would be noticed.
    const auto& [eventId, stage, mainLevel, isCompleted, isTicketBought, hasUnclaimed] =
        MiniMergeFinishedAnalyticMessage("traveler_forest", 3, 12, true, false, true).Deconstruct();
    EXPECT_EQ(eventId, std::optional<std::string>("traveler_forest"));
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(mainLevel, 12);
    EXPECT_TRUE(isCompleted);
    EXPECT_FALSE(isTicketBought);
    EXPECT_TRUE(hasUnclaimed);

    const WeeklyGoalsTaskCompletedAnalyticMessage task(2, 6, 4, EWeeklyGoalsDayState::Locked);
    const auto& [variant, day, index, state] = task.Deconstruct();
    // Packing both sides into tuples checks all four fields at once and ties the order of
    // Deconstruct to the accessors. The values 2, 6 and 4 differ, so two exchanged ints would
    // fail.
    EXPECT_EQ(std::tuple(variant, day, index, state), std::tuple(task.configVariant(), task.dayIndex(),
                                                                  task.taskIndex(), task.dayState()));
}

} // namespace
