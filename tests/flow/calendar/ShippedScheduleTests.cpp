/*
 * Checks the shipped schedule against the rest of the shipped data: that runs name config ids
 * their features have, keep apart where they must and recur often enough until 2032. SetUp reads
 * the schedule through the game's parser and groups its runs by feature in order of start; the
 * overlap and coverage tests depend on that order. The known config ids come from the data files
 * and from constants of the features themselves, so renaming one without changing the schedule
 * fails here.
 */
#include "flow/calendar/CalendarScheduleConfig.h"

#include "events/season_pass/SeasonPassSpecialEvent.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "promotions/black_friday/BlackFridayPromotionService.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/energy_pact/EnergyPactService.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace {

using namespace Orchardy::Scripts;
using Flow::Calendar::CalendarEventData;
using Flow::Calendar::CalendarScheduleConfig;

// One day in DateTime ticks, so that dates can be compared and shifted as plain integers.
constexpr int64_t kDay = Core::DateTime::kTicksPerSecond * 86400;

// A file that is missing or malformed makes the parse throw, which fails the test that asked for
// it.
nlohmann::json Shipped(const std::filesystem::path& relative) {
    return nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / relative));
}

// Repeated ids collapse into one, and a row without the key throws instead of being skipped.
std::set<std::string> Ids(const nlohmann::json& rows, const char* key) {
    std::set<std::string> ids;
    for (const auto& row : rows) ids.insert(row.at(key).get<std::string>());
    return ids;
}

// What each calendar feature's run may name as its config id, read from where
// the feature reads its variants.
std::map<std::string, std::set<std::string>> KnownConfigIds() {
    const nlohmann::json values = Shipped("assets/platform/remote_config.json").at("values");
    std::map<std::string, std::set<std::string>> known;
    known["ShopDiscountPromotion"] = Ids(values.at("shop_discounts_balance").at("configs"), "configId");
    known["HatTrickSpecialEvent"] = Ids(values.at("hat_trick_special_event_balance").at("configs"), "configId");
    known["CrystalMineSpecialEvent"] = Ids(values.at("crystal_mine_balance").at("configs"), "configId");
    known["DiscoPartyPromotion"] = Ids(values.at("disco_party_promotion_balance").at("boards"), "configId");
    known["MiniMergeTravelerSpecialEvent"] = Ids(values.at("mini_merge_traveler_balance").at("configs"), "configId");
    known["ChainPromotion"] = Ids(values.at("chain_promotion_balance").at("chains"), "configId");
    // The intro starts by the story day, never by the calendar.
    known["ChainPromotion"].erase("chain_promotion_config_intro");
    known["VitrageSpecialEvent"] = Ids(Shipped("assets/config/VitrageSpecialEventConfig.json").at("vitrages"), "vitrageId");
    known["RuvaraChoiceSpecialEvent"] = Ids(Shipped("Orchardy/Resources/Data/ruvaraChoiceOrders.json"), "ConfigId");
    const nlohmann::json boards = Shipped("Orchardy/Resources/Data/miniMergeEvent.json");
    // Only boards of type "tokens" count. The map entry appears with the first match, so without
    // such a board the feature is missing from the result, and a run of it is reported as
    // belonging to no calendar feature.
    for (const auto& event : boards.at("events"))
        if (event.at("eventType") == "tokens") known["MiniMergeTokensSpecialEvent"].insert(event.at("id").get<std::string>());
    // These features accept a single config id, taken from the constant in their own class.
    known["SeasonPassSpecialEvent"] = {Events::SeasonPass::SeasonPassSpecialEvent::CONFIG_ID};
    known["StarlightCupSpecialEvent"] = {Events::StarlightCup::StarlightCupSpecialEvent::CONFIG_ID};
    known["EnergyPactPromotion"] = {Promotions::EnergyPactService::CONFIG_ID};
    known["DiamondPackPromotion"] = {Promotions::DiamondPackOfferService::CONFIG_ID};
    known["BlackFridayPromotion"] = {Promotions::BlackFridayPromotionService::CONFIG_ID};
    return known;
}

// Uses an expectation because GoogleTest's fatal assertions need a function returning void. After
// a failed parse the test goes on with whatever the date holds, already marked as failed.
Core::DateTime Date(const char* text) {
    Core::DateTime date;
    EXPECT_TRUE(CalendarScheduleConfig::TryParseDate(text, date)) << text;
    return date;
}

std::string Day(Core::DateTime date) { return Core::DateTime::Utc(date.ticks).ToIso8601().substr(0, 10); }

struct ShippedSchedule : ::testing::Test {
    // A fatal failure here keeps the test body from running on a partial schedule.
    void SetUp() override {
        const std::string value = Shipped("assets/platform/remote_config.json").at("values").at("event_calendar_schedule");
        const auto schedule = CalendarScheduleConfig::Parse(value, [&](const std::string& m) { problems.push_back(m); });
        ASSERT_TRUE(schedule.isParsed());
        // Counts the raw array against the runs that were kept, so a run dropped for a bad value
        // or for an overlap is noticed in every test of this fixture.
        ASSERT_EQ(nlohmann::json::parse(value).size(), schedule.events().size()) << "the calendar dropped runs";
        for (const auto& run : schedule.events()) byFeature[run.featureName].push_back(run);
        for (auto& [name, runs] : byFeature)
            std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.startDate.ticks < b.startDate.ticks; });
    }
    std::vector<std::string> problems;
    std::map<std::string, std::vector<CalendarEventData>> byFeature;
};

// Every run reads cleanly, belongs to a calendar feature and names a variant
// its feature has, and every calendar feature has runs.
TEST_F(ShippedSchedule, EveryRunNamesAConfigIdItsFeatureHas) {
    EXPECT_EQ(problems, std::vector<std::string>{});
    const auto known = KnownConfigIds();
    // Checked in both directions: each known feature must have runs, and each feature with runs
    // must be known. A new calendar feature therefore needs both an entry in KnownConfigIds and
    // runs in the schedule.
    for (const auto& [feature, ids] : known) {
        EXPECT_FALSE(ids.empty()) << feature << ": no variant found";
        EXPECT_TRUE(byFeature.count(feature)) << feature << " never runs";
    }
    for (const auto& [feature, runs] : byFeature) {
        ASSERT_TRUE(known.count(feature)) << feature << " is no calendar feature of the game";
        for (const auto& run : runs) EXPECT_TRUE(known.at(feature).count(run.configId)) << run.eventId << " names " << run.configId;
    }
}

// The calendar drops a run shown (as coming soon) before its feature's previous
// run has ended; the board's kinds and the Ruvara choice keep apart as well.
TEST_F(ShippedSchedule, NoTwoRunsOfAFeatureOrOfTheBoardsAndRuvaraOverlap) {
    // Comparing neighbours is enough because the list is sorted by start: if each run appears no
    // earlier than the previous one ends, no two can meet. The coming-soon start is used, so that
    // phase has to stay clear as well.
    auto expectApart = [](const std::vector<CalendarEventData>& runs) {
        for (size_t i = 1; i < runs.size(); ++i)
            EXPECT_GE(runs[i].comingSoonStart.ticks, runs[i - 1].endDate.ticks) << runs[i].eventId << " overlaps " << runs[i - 1].eventId;
    };
    for (const auto& [feature, runs] : byFeature) expectApart(runs);
    // The parser compares runs within one feature only, so a clash between these three is caught
    // here. The merged list must be sorted again before neighbours can be compared.
    std::vector<CalendarEventData> apart;
    for (const char* feature : {"MiniMergeTokensSpecialEvent", "MiniMergeTravelerSpecialEvent", "RuvaraChoiceSpecialEvent"})
        apart.insert(apart.end(), byFeature[feature].begin(), byFeature[feature].end());
    std::sort(apart.begin(), apart.end(), [](const auto& a, const auto& b) { return a.startDate.ticks < b.startDate.ticks; });
    ASSERT_GT(apart.size(), 3u);
    expectApart(apart);
}

// From the first season a player can hold to the end of 2031, every 60 days
// see a run of every feature but the market sale, which comes once a year in
// late November.
TEST_F(ShippedSchedule, EveryFeatureRunsInEverySixtyDaysUntil2032) {
    const Core::DateTime from = Date("2026-12-14T00:00:00Z");
    const Core::DateTime until = Date("2032-01-01T00:00:00Z");
    for (const auto& [feature, runs] : byFeature) {
        if (feature == "BlackFridayPromotion") continue;
        ASSERT_FALSE(runs.empty());
        // The start of the first window no run reaches into, if any.
        int64_t coveredUntil = from.ticks;
        // Each run must start less than 60 days after the latest end so far. Covered until 1
        // March, for example, the next run must start before 30 April.
        for (const auto& run : runs) {
            EXPECT_LT(run.startDate.ticks, coveredUntil + 60 * kDay)
                << feature << ": no run in the 60 days from " << Day(Core::DateTime::Utc(coveredUntil));
            // The maximum keeps a run that ended before the first date from pulling the mark
            // backwards.
            coveredUntil = std::max(coveredUntil, run.endDate.ticks);
        }
        // The loop sees only gaps in front of a run, so the tail is checked apart: the last end
        // must lie after 2 November 2031, 60 days before the limit.
        EXPECT_GT(coveredUntil, until.ticks - 60 * kDay) << feature << ": the runs stop on " << Day(Core::DateTime::Utc(coveredUntil));
    }
    std::set<int> years;
    for (const auto& run : byFeature["BlackFridayPromotion"]) {
        // The text is zero-padded yyyy-MM-dd, so the part from position 5 is MM-dd and comparing
        // it as a string follows the order of the dates.
        const std::string day = Day(run.startDate);
        years.insert(std::stoi(day.substr(0, 4)));
        EXPECT_TRUE(day.substr(5) >= "11-15" && day.substr(5) <= "11-30") << run.eventId << " is not in late November";
    }
    // The set must match exactly: a year left out fails, and so does one outside 2027 to 2031,
    // while two runs in one year would count once.
    EXPECT_EQ(years, (std::set<int>{2027, 2028, 2029, 2030, 2031}));
}

} // namespace
