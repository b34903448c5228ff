/*
 * Feeds JSON text to CalendarScheduleConfig::Parse and checks the runs it keeps, the messages it
 * hands to the report callback and the answers of its time queries. It then checks
 * CalendarRunPolicy::Decide row by row and ends with the schedule in the shipped remote config.
 * Most parser cases build records as text and compare ids and reports as whole lists, so an extra,
 * missing or reordered entry fails as much as a wrong one. The current time is passed in as an
 * argument wherever a query or decision needs it, so the results do not depend on the real clock.
 */
#include "core/time/TimerTestFixture.h"

#include "flow/calendar/CalendarRunPolicy.h"
#include "flow/calendar/CalendarScheduleConfig.h"
#include "support/LogLines.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include <algorithm>
#include <fmt/core.h>

using namespace Orchardy::Scripts::Flow::Calendar;
using Orchardy::Scripts::Core::DateTime;
using namespace std::chrono_literals;
using timetest::Utc;

namespace {

// The outcome of one parse: the schedule and the messages in the order they were reported.
struct Parsed {
    CalendarScheduleConfig schedule;
    std::vector<std::string> reports;
};

// Passing a callback takes the place of the default report, which writes to the error log. The
// callback refers to the local p, so it is meant to be called during Parse only; a schedule that
// kept it could call into a dead object later.
Parsed ParseWithReports(const std::string& json) {
    Parsed p;
    p.schedule = CalendarScheduleConfig::Parse(json, [&](const std::string& m) { p.reports.push_back(m); });
    return p;
}

// Builds one complete record as JSON text; the doubled braces are fmt's escape for literal ones.
// The arguments are inserted without JSON escaping, so a quote or backslash in them would break
// the text. All five keys are always written, which is why the cases about a missing key spell out
// their JSON by hand.
std::string Record(const std::string& feature, const std::string& start, const std::string& end, int comingSoon = 0,
                   const std::string& configId = "default") {
    return fmt::format(R"({{"featureName":"{}","startDate":"{}","endDate":"{}","configId":"{}","comingSoonHours":{}}})",
                       feature, start, end, configId, comingSoon);
}

// Keeps the order of events(), so comparing the result with a list also pins the order in which
// the schedule stores its runs.
std::vector<std::string> Ids(const CalendarScheduleConfig& schedule) {
    std::vector<std::string> ids;
    for (const auto& run : schedule.events()) ids.push_back(run.eventId);
    return ids;
}

// Separates a text that cannot be read from one that holds no runs: both give an empty events(),
// and only isParsed() tells them apart, being true for "[]". A value of the wrong JSON type, such
// as the number 5 for featureName, makes the whole text invalid, whereas a readable record with a
// bad value is dropped alone, as a later test shows.
TEST(CalendarSchedule, UnreadableValuesGiveAnUnparsedEmptyScheduleAfterOneReport) {
    const struct {
        const char* json;
        bool parsed;
        const char* report; // prefix of the one report, or null for none
    } cases[] = {
        {"", false, "Calendar JSON is empty"},
        {"  \n\t", false, "Calendar JSON is empty"},
        {"null", false, "Calendar JSON is null"},
        {R"({"featureName":"A"})", false, "Calendar JSON is invalid: "},
        {"[", false, "Calendar JSON is invalid: "},
        {R"([{"featureName":5}])", false, "Calendar JSON is invalid: "},
        {R"([{"featureName":"A","comingSoonHours":"two"}])", false, "Calendar JSON is invalid: "},
        {"[]", true, nullptr},
    };
    for (const auto& c : cases) {
        const auto p = ParseWithReports(c.json);
        EXPECT_EQ(p.schedule.isParsed(), c.parsed) << c.json;
        EXPECT_TRUE(p.schedule.events().empty()) << c.json;
        if (!c.report) {
            EXPECT_TRUE(p.reports.empty()) << c.json;
            continue;
        }
        // An assertion rather than an expectation, because the next check reads element 0.
        ASSERT_EQ(p.reports.size(), 1u) << c.json;
        // Searching backwards from position 0 can match at position 0 only, so this is a prefix
        // test. What follows "invalid: " is left open.
        EXPECT_EQ(p.reports[0].rfind(c.report, 0), 0u) << c.json << " -> " << p.reports[0];
    }
}

TEST(CalendarSchedule, TheDefaultReportGoesToTheErrorLogWithTheCalendarPrefix) {
    // The count is taken first and compared as a difference, so lines logged by earlier tests in
    // the same process do not matter, while a second report from this parse would fail.
    const int before = testsupport::LogLinesWith("[EventCalendar] Calendar JSON is empty");
    const auto schedule = CalendarScheduleConfig::Parse("");
    EXPECT_FALSE(schedule.isParsed());
    EXPECT_EQ(testsupport::LogLinesWith("[EventCalendar] Calendar JSON is empty"), before + 1);
}

// Each bad element stands between two good records, A and B, so its zero-based index is 1 in every
// expected message. The parentheses hold the featureName as read: empty for a null record, a
// single blank for a blank name. A name of blanks counts as empty, and a date must match the
// format exactly, without fractions, surrounding blanks or impossible days such as 30 February.
TEST(CalendarSchedule, EachBadRecordIsReportedWithItsIndexAndReasonAndTheOthersStay) {
    const struct {
        std::string element;
        std::string report;
    } cases[] = {
        {"null", "Record 1 (): record is null"},
        {Record(" ", "2025-03-01T10:00:00Z", "2025-03-02T10:00:00Z"), "Record 1 ( ): featureName is empty"},
        {R"({"featureName":"F","startDate":"2025-03-01T10:00:00Z","endDate":"2025-03-02T10:00:00Z"})",
         "Record 1 (F): configId is empty"},
        {Record("F", "2025-03-14T10:00:00.000Z", "2025-03-15T10:00:00Z"),
         "Record 1 (F): startDate '2025-03-14T10:00:00.000Z' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", "2025-03-14 10:00:00Z", "2025-03-15T10:00:00Z"),
         "Record 1 (F): startDate '2025-03-14 10:00:00Z' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", "2025-03-14T10:00:00", "2025-03-15T10:00:00Z"),
         "Record 1 (F): startDate '2025-03-14T10:00:00' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", " 2025-03-14T10:00:00Z", "2025-03-15T10:00:00Z"),
         "Record 1 (F): startDate ' 2025-03-14T10:00:00Z' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", "2025-02-30T10:00:00Z", "2025-03-15T10:00:00Z"),
         "Record 1 (F): startDate '2025-02-30T10:00:00Z' is not yyyy-MM-ddTHH:mm:ssZ"},
        {R"({"featureName":"F","configId":"c","endDate":"2025-03-15T10:00:00Z"})",
         "Record 1 (F): startDate '' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", "2025-03-14T10:00:00Z", "2025-03-15"),
         "Record 1 (F): endDate '2025-03-15' is not yyyy-MM-ddTHH:mm:ssZ"},
        {Record("F", "2025-03-14T10:00:00Z", "2025-03-14T10:00:00Z"), "Record 1 (F): endDate is not after startDate"},
        // The dates are checked before the hours.
        {Record("F", "2025-03-14T10:00:00Z", "2025-03-14T10:00:00Z", -1), "Record 1 (F): endDate is not after startDate"},
        {Record("F", "2025-03-14T10:00:00Z", "2025-03-15T10:00:00Z", -1), "Record 1 (F): comingSoonHours is negative"},
    };
    for (const auto& c : cases) {
        const std::string json = "[" + Record("A", "2025-03-01T10:00:00Z", "2025-03-02T10:00:00Z") + "," + c.element +
                                 "," + Record("B", "2025-03-03T10:00:00Z", "2025-03-04T10:00:00Z") + "]";
        const auto p = ParseWithReports(json);
        EXPECT_TRUE(p.schedule.isParsed()) << c.element;
        // Comparing the whole list shows that a record gives one message at most: the one with
        // both equal dates and negative hours is reported for its dates alone.
        EXPECT_EQ(p.reports, std::vector<std::string>{c.report}) << c.element;
        // An id is the feature name, an underscore and the start down to the minute, so A starting
        // on 1 March 2025 at 10:00:00 becomes A_2025-03-01-10-00. The seconds do not appear in it.
        EXPECT_EQ(Ids(p.schedule), (std::vector<std::string>{"A_2025-03-01-10-00", "B_2025-03-03-10-00"})) << c.element;
    }
}

// The coming-soon start is the start minus the coming-soon hours: 14 March 10:05 less 36 hours is
// 12 March 22:05. With 0 hours it equals the start.
TEST(CalendarSchedule, ARunCarriesItsIdDatesAndComingSoonStart) {
    const auto p = ParseWithReports("[" + Record("SeasonPassSpecialEvent", "2025-03-14T10:05:00Z", "2025-03-20T00:00:00Z", 36, "v2") +
                                    "," + Record("Shop", "2025-03-14T10:05:00Z", "2025-03-15T00:00:00Z", 0) + "]");
    ASSERT_EQ(p.schedule.events().size(), 2u);
    // Both runs start at the same instant, so the test does not rely on which of them comes first
    // and picks the one it wants by name.
    const auto& run = p.schedule.events()[0].featureName == "Shop" ? p.schedule.events()[1] : p.schedule.events()[0];
    EXPECT_EQ(run.eventId, "SeasonPassSpecialEvent_2025-03-14-10-05");
    EXPECT_EQ(run.configId, "v2");
    EXPECT_EQ(run.startDate, Utc(2025, 3, 14, 10, 5));
    EXPECT_EQ(run.endDate, Utc(2025, 3, 20));
    EXPECT_EQ(run.comingSoonStart, Utc(2025, 3, 12, 22, 5));
    ASSERT_TRUE(p.schedule.GetCurrent("Shop", Utc(2025, 3, 14, 12)));
    EXPECT_EQ(p.schedule.GetCurrent("Shop", Utc(2025, 3, 14, 12))->comingSoonStart, Utc(2025, 3, 14, 10, 5))
        << "no coming-soon hours: handed out at the start";
}

// Runs are put in order of their start before they are compared, so b is dropped even where the
// text lists it ahead of a. Each run is measured against the last one kept, not the last one seen:
// with c, b and a, run b (5 to 12 March) falls to a (1 to 8 March), and c, starting on 8 March,
// stays because the dropped b no longer counts. Runs of different features may overlap freely.
TEST(CalendarSchedule, OverlappingRunsOfOneFeatureAreDroppedAgainstTheLastRetainedRun) {
    const std::string a = Record("F", "2025-03-01T00:00:00Z", "2025-03-08T00:00:00Z");
    const std::string b = Record("F", "2025-03-05T00:00:00Z", "2025-03-12T00:00:00Z");
    // Starts at the very moment a ends, which is no overlap. Its 48 coming-soon hours reach back
    // to 6 March, inside a, yet that does not get it dropped.
    const std::string c = Record("F", "2025-03-08T00:00:00Z", "2025-03-15T00:00:00Z", 48);
    const std::string other = Record("G", "2025-03-02T00:00:00Z", "2025-03-20T00:00:00Z");
    const std::string dropB = "F_2025-03-05-00-00 overlaps F_2025-03-01-00-00 and is dropped";
    const struct {
        std::string json;
        std::vector<std::string> ids;
        std::vector<std::string> reports;
    } cases[] = {
        {"[" + b + "," + a + "]", {"F_2025-03-01-00-00"}, {dropB}},
        {"[" + a + "," + c + "]", {"F_2025-03-01-00-00", "F_2025-03-08-00-00"}, {}},
        {"[" + c + "," + b + "," + a + "]", {"F_2025-03-01-00-00", "F_2025-03-08-00-00"}, {dropB}},
        {"[" + a + "," + other + "," + b + "]", {"F_2025-03-01-00-00", "G_2025-03-02-00-00"}, {dropB}},
    };
    for (const auto& t : cases) {
        const auto p = ParseWithReports(t.json);
        EXPECT_EQ(Ids(p.schedule), t.ids) << t.json;
        EXPECT_EQ(p.reports, t.reports) << t.json;
    }
    // C's coming-soon phase would begin inside A: it is moved to A's end.
    const auto p = ParseWithReports("[" + a + "," + c + "]");
    EXPECT_EQ(p.schedule.events()[1].comingSoonStart, Utc(2025, 3, 8));
}

// GetCurrent includes the coming-soon start and excludes the end; GetActivatingWithin excludes its
// starting moment and includes the far end. The two fit together: a run that becomes current
// exactly now is found by the first and not repeated by the second. F has 24 coming-soon hours, so
// both queries see it from 1 March, a day before its start date.
TEST(CalendarSchedule, CurrentAndActivatingQueriesKeepTheirBounds) {
    const auto p = ParseWithReports("[" + Record("F", "2025-03-02T00:00:00Z", "2025-03-03T00:00:00Z", 24) + "," +
                                    Record("G", "2025-03-05T00:00:00Z", "2025-03-06T00:00:00Z") + "]");
    const auto& s = p.schedule;
    EXPECT_FALSE(s.GetCurrent("F", Utc(2025, 3, 1) - 1s));
    EXPECT_TRUE(s.GetCurrent("F", Utc(2025, 3, 1))) << "at the coming-soon start";
    EXPECT_TRUE(s.GetCurrent("F", Utc(2025, 3, 2, 12)));
    EXPECT_FALSE(s.GetCurrent("F", Utc(2025, 3, 3))) << "at the end";
    EXPECT_FALSE(s.GetCurrent("f", Utc(2025, 3, 2, 12))) << "names are case-sensitive";

    EXPECT_TRUE(s.GetActivatingWithin(Utc(2025, 3, 1), 24h).empty()) << "a run starting now is not ahead";
    // 28 February plus 24 hours is exactly 1 March, F's coming-soon start.
    const auto within = s.GetActivatingWithin(Utc(2025, 2, 28), 24h);
    ASSERT_EQ(within.size(), 1u) << "the far end is included";
    EXPECT_EQ(within[0].featureName, "F");
    // Six days from 27 February reach exactly to 5 March, when G starts without a coming-soon
    // phase. The result comes in order of activation.
    const auto both = s.GetActivatingWithin(Utc(2025, 2, 27), std::chrono::hours(24 * 6));
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].featureName, "F");
    EXPECT_EQ(both[1].featureName, "G");
}

// An unfinished saved run is resumed only by a live run with the same id; otherwise it is closed,
// and a live run of another id starts in the same decision. A finished run blocks only its own id,
// unless it is protected, in which case even the same id starts again.
TEST(CalendarRunPolicy, DecidesEachRowOfTheRunTable) {
    const DateTime now = Utc(2025, 3, 10, 12);
    // The first two times are the same instant, so these runs have no coming-soon phase. The last
    // time of endedA is now itself, which already counts as over.
    CalendarEventData liveA{"A", "F", "c", now - 1h, now - 1h, now + 24h};
    CalendarEventData liveB{"B", "F", "c", now - 1h, now - 1h, now + 24h};
    CalendarEventData endedA{"A", "F", "c", now - 48h, now - 48h, now};
    const auto saved = [](std::string id, DateTime end, bool finished, bool prot) {
        return std::optional<SavedRun>(SavedRun{std::move(id), end, finished, prot});
    };
    using D = CalendarRunDecision;
    // The flags in expected read close, start, resume, defer. A null incoming means that the
    // calendar has no run to offer.
    const struct {
        const char* name;
        std::optional<SavedRun> saved;
        const CalendarEventData* incoming;
        D expected;
    } cases[] = {
        {"never started, live", std::nullopt, &liveA, D{false, true, false, false}},
        {"never started, none", std::nullopt, nullptr, D{}},
        {"never started, ended at now", std::nullopt, &endedA, D{}},
        {"finished, another live run", saved("A", now - 1h, true, false), &liveB, D{false, true, false, false}},
        {"finished, same run", saved("A", now + 24h, true, false), &liveA, D{}},
        {"finished, none", saved("A", now + 24h, true, false), nullptr, D{}},
        {"finished protected, same id", saved("A", now + 24h, true, true), &liveA, D{false, true, false, false}},
        {"unfinished, same run", saved("A", now + 24h, false, false), &liveA, D{false, false, true, false}},
        {"unfinished, another run", saved("A", now + 24h, false, false), &liveB, D{true, true, false, false}},
        {"unfinished, none", saved("A", now + 24h, false, false), nullptr, D{true, false, false, false}},
        {"unfinished, same id but ended", saved("A", now + 24h, false, false), &endedA, D{true, false, false, false}},
        {"protected till tomorrow, another run", saved("A", now + 24h, false, true), &liveB, D{false, false, true, true}},
        {"protected till tomorrow, none", saved("A", now + 24h, false, true), nullptr, D{false, false, true, true}},
        {"protected, ended an hour ago, live", saved("A", now - 1h, false, true), &liveA, D{true, true, false, false}},
        {"protected, ended an hour ago, none", saved("A", now - 1h, false, true), nullptr, D{true, false, false, false}},
    };
    // Protection holds until the end stored with the saved run, whatever the calendar offers.
    // Saved until now + 24h, A is resumed and the change deferred, both for B and for no run at
    // all. Saved until now - 1h, it is closed like any other, and a live incoming run starts even
    // when it carries the same id.
    for (const auto& c : cases) {
        const D d = CalendarRunPolicy::Decide(c.saved, c.incoming, now);
        EXPECT_EQ(d, c.expected) << c.name << ": close " << d.close << " start " << d.start << " resume " << d.resume
                                 << " defer " << d.defer;
    }
}

} // namespace

// The shipped schedule reads without a problem, names only bound features, spreads its discount runs over
// 2027 and 2028 and names only balance variants the discount has; beside them run the diamond pack's,
// all of its one accepted variant.
TEST(ShippedCalendarSchedule, DiscountRunsSpreadThroughTwoYearsWithKnownVariants) {
    std::ifstream file(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json");
    const nlohmann::json values = nlohmann::json::parse(file).at("values");
    std::vector<std::string> problems;
    // The schedule is a string value that itself contains JSON, so it goes through a second parse,
    // here by the game's own parser.
    const auto schedule = Orchardy::Scripts::Flow::Calendar::CalendarScheduleConfig::Parse(
        values.at("event_calendar_schedule").get<std::string>(), [&](const std::string& m) { problems.push_back(m); });
    EXPECT_TRUE(schedule.isParsed());
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());

    std::set<std::string> variants;
    for (const auto& config : values.at("shop_discounts_balance").at("configs")) variants.insert(config.at("configId").get<std::string>());
    using Orchardy::Scripts::Flow::Calendar::CalendarScheduleConfig;
    Orchardy::Scripts::Core::DateTime y2027, y2028, y2029;
    // Asserted, since the year bounds are used for counting below and would mean nothing if a date
    // failed to parse.
    ASSERT_TRUE(CalendarScheduleConfig::TryParseDate("2027-01-01T00:00:00Z", y2027));
    ASSERT_TRUE(CalendarScheduleConfig::TryParseDate("2028-01-01T00:00:00Z", y2028));
    ASSERT_TRUE(CalendarScheduleConfig::TryParseDate("2029-01-01T00:00:00Z", y2029));
    int in2027 = 0, in2028 = 0;
    const std::set<std::string> features{"ShopDiscountPromotion", "MiniMergeTokensSpecialEvent", "SeasonPassSpecialEvent",
                                         "DiamondPackPromotion", "StarlightCupSpecialEvent",
                                         "VitrageSpecialEvent", "HatTrickSpecialEvent", "RuvaraChoiceSpecialEvent",
                                         "EnergyPactPromotion", "ChainPromotion", "CrystalMineSpecialEvent",
                                         "BlackFridayPromotion", "DiscoPartyPromotion", "MiniMergeTravelerSpecialEvent"};
    // The mini-merge board shows one event at a time: the two kinds' runs never overlap.
    std::vector<const Orchardy::Scripts::Flow::Calendar::CalendarEventData*> boardRuns;
    std::set<std::string> voyages;
    for (const auto& config : values.at("mini_merge_traveler_balance").at("configs")) voyages.insert(config.at("configId").get<std::string>());
    std::set<std::string> chains;
    for (const auto& chain : values.at("chain_promotion_balance").at("chains")) chains.insert(chain.at("configId").get<std::string>());
    // Each feature with its own rule for config ids is checked and left with continue, so only the
    // shop discount runs reach the counting at the end. The remaining features are checked by name
    // alone here. The pointers gathered in boardRuns stay valid because the schedule outlives them
    // and is not changed.
    for (const auto& run : schedule.events()) {
        EXPECT_TRUE(features.count(run.featureName)) << run.eventId << " names a feature the game does not bind";
        if (run.featureName == "MiniMergeTokensSpecialEvent" || run.featureName == "MiniMergeTravelerSpecialEvent") boardRuns.push_back(&run);
        if (run.featureName == "MiniMergeTravelerSpecialEvent") {
            EXPECT_TRUE(voyages.count(run.configId)) << run.eventId << " names no traveler balance " << run.configId;
            continue;
        }
        if (run.featureName == "DiamondPackPromotion") {
            EXPECT_EQ(run.configId, "diamond_pack_promotion_config_base") << run.eventId;
            continue;
        }
        if (run.featureName == "EnergyPactPromotion") {
            EXPECT_EQ(run.configId, "energy_pact_config_base") << run.eventId;
            continue;
        }
        if (run.featureName == "DiscoPartyPromotion") {
            EXPECT_TRUE(run.configId == "disco_party_config_a" || run.configId == "disco_party_config_b") << run.eventId;
            continue;
        }
        if (run.featureName == "ChainPromotion") {
            EXPECT_TRUE(chains.count(run.configId)) << run.eventId << " names no chain " << run.configId;
            // The intro may well be among the known chains, so the check before this one would let
            // it through.
            EXPECT_NE(run.configId, "chain_promotion_config_intro") << "the intro starts by the story day, not the calendar";
            continue;
        }
        if (run.featureName != "ShopDiscountPromotion") continue;
        EXPECT_TRUE(variants.count(run.configId)) << run.eventId << " names no discount variant " << run.configId;
        const int64_t start = run.startDate.ticks;
        // Adds 1 when the comparison holds. The upper bound is exclusive, so a run starting at
        // midnight on 1 January 2028 counts for 2028 only.
        in2027 += start >= y2027.ticks && start < y2028.ticks;
        in2028 += start >= y2028.ticks && start < y2029.ticks;
    }
    EXPECT_GE(in2027, 4) << "a run each season";
    EXPECT_GE(in2028, 4);
    // Without this, the overlap check below would pass even if no traveler run were scheduled.
    EXPECT_TRUE(std::any_of(boardRuns.begin(), boardRuns.end(), [](const auto* run) { return run->featureName == "MiniMergeTravelerSpecialEvent"; }))
        << "a voyage is scheduled";
    // Compares each pair once, in whichever order the two runs fall, including two runs of the
    // same kind. One run may start at the instant another ends.
    for (size_t i = 0; i < boardRuns.size(); ++i)
        for (size_t j = i + 1; j < boardRuns.size(); ++j)
            EXPECT_TRUE(boardRuns[i]->endDate.ticks <= boardRuns[j]->startDate.ticks || boardRuns[j]->endDate.ticks <= boardRuns[i]->startDate.ticks)
                << boardRuns[i]->eventId << " overlaps " << boardRuns[j]->eventId;
}
