/*
 * Pins down how reward records are built from text cells and JSON, compared, hashed and written
 * back, for both the string-typed RewardData and the enum-typed PendingRewardData. Parsing returns
 * an optional record and puts the reason for a rejection into a string supplied by the caller; the
 * nlohmann mapping throws instead, and a Reader collects the problem under its path. The last
 * tests cover the currency factories and the helpers that classify reward types.
 */
#include "platform/json/Reader.h"
#include "rewards/records/ERewardTypeExtensions.h"
#include "rewards/records/PendingRewardData.h"
#include "rewards/records/RewardData.h"
#include "rewards/records/RewardDataFactory.h"
#include "rewards/records/RewardType.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

using namespace Orchardy::Scripts::Rewards;

namespace {

// One pair of text cells and the count expected from them; the type is the same in all rows and so
// is not listed.
struct ParseCase {
    const char* id;
    const char* amount;
    std::optional<int32_t> count;   // none: no record
};

class ParseRewardTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseRewardTest, ReadsTheAmountOrDefaultsToOne) {
    const ParseCase& c = GetParam();
    std::string problem;
    const auto reward = RewardData::ParseReward(c.id, "General", c.amount, &problem);
    // Fatal when presence differs from the expectation, so that both optionals can be dereferenced
    // below once the reward is known to exist.
    ASSERT_EQ(reward.has_value(), c.count.has_value()) << problem;
    if (!reward) return;
    EXPECT_EQ(reward->count(), *c.count);
    EXPECT_EQ(reward->id(), c.id);
    EXPECT_EQ(reward->type(), "General");
}

// Text that is not a whole number, or does not fit 32 bits, counts as one: "x3", "3.5" and
// "99999999999" all give 1. Surrounding spaces and a plus sign are accepted, and an explicit "0"
// stays 0, unlike in the JSON form below. A blank id gives no record, however good the amount.
INSTANTIATE_TEST_SUITE_P(Cells, ParseRewardTest,
                         testing::Values(ParseCase{"PlantGenerator4", "", 1}, ParseCase{"PlantGenerator4", "x3", 1},
                                         ParseCase{"PlantGenerator4", "0", 0}, ParseCase{"PlantGenerator4", " 7 ", 7},
                                         ParseCase{"PlantGenerator4", "+4", 4},
                                         ParseCase{"PlantGenerator4", "3.5", 1},
                                         ParseCase{"PlantGenerator4", "99999999999", 1},
                                         ParseCase{"  ", "5", std::nullopt}, ParseCase{"", "5", std::nullopt}));

TEST(ParseReward, NegativeAmountIsRejectedWithAReason) {
    std::string problem;
    // A negative amount parses as a number, so it is refused with a reason rather than replaced by
    // one like unreadable text.
    EXPECT_FALSE(RewardData::ParseReward("CoinCurrency1", "CoinCurrency", "-5", &problem));
    EXPECT_NE(problem.find("negative amount -5"), std::string::npos) << problem;

    // Without a problem slot the rejection is logged instead of silently lost.
    platform::Log::ClearRecent();
    EXPECT_FALSE(RewardData::ParseReward("CoinCurrency1", "CoinCurrency", "-1"));
    // Exactly one line, because the recent log was cleared just before the call.
    EXPECT_EQ(testsupport::LogLinesWith("[RewardData] Rejected: reward 'CoinCurrency1'"), 1);
}

TEST(RewardData, EqualityHashTextAndDeconstruct) {
    const RewardData a("a", 2, "Xp");
    EXPECT_EQ(a, RewardData("a", 2, "Xp"));
    // Equal records must hash alike, or the unordered_set below could keep both copies.
    EXPECT_EQ(std::hash<RewardData>{}(a), std::hash<RewardData>{}(RewardData("a", 2, "Xp")));
    EXPECT_NE(a, RewardData("a", 3, "Xp"));
    // Ids and types are compared with case, so "A" and "a", or "Xp" and "xp", are different
    // rewards.
    EXPECT_NE(a, RewardData("A", 2, "Xp"));
    EXPECT_NE(a, RewardData("a", 2, "xp"));
    // Three records go in and two remain, as the repeated one is dropped.
    std::unordered_set<RewardData> set{a, RewardData("a", 2, "Xp"), RewardData("b", 2, "Xp")};
    EXPECT_EQ(set.size(), 2u);

    EXPECT_EQ(a.ToString(), "id: a, count: 2, type: Xp");
    // The parts come out in constructor order: id, count, type.
    const auto [id, count, type] = a.Deconstruct();
    EXPECT_EQ(id, "a");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type, "Xp");

    // A clone is independent: changing its count to 9 leaves the source at 2.
    RewardData copy = a.Clone();
    copy.SetCount(9);
    EXPECT_EQ(a.count(), 2);
    EXPECT_EQ(copy, RewardData("a", 9, "Xp"));
}

// One JSON text with either the count expected from it or a piece of the reason for its rejection.
struct JsonCase {
    const char* json;
    std::optional<int32_t> count;   // none: rejected
    const char* problem;            // part of the reason when rejected
};

class RewardJsonTest : public testing::TestWithParam<JsonCase> {};

TEST_P(RewardJsonTest, ReadsOrRejects) {
    const JsonCase& c = GetParam();
    std::string problem;
    const auto reward = RewardData::FromJson(nlohmann::json::parse(c.json), &problem);
    ASSERT_EQ(reward.has_value(), c.count.has_value()) << problem;
    if (reward) {
        EXPECT_EQ(reward->count(), *c.count);
    } else {
        // Only a part of the message is compared, so its wording may grow around the tested piece.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// 4294967296 is 2^32, which cut down to 32 bits would be 0 and pass for the default of one; its
// rejection shows that the range is checked before narrowing. Its negative counterpart is reported
// as negative, not as out of range. A number in quotes or with a fraction is refused, where the
// text cells above would read "3" or fall back to one.
INSTANTIATE_TEST_SUITE_P(
    Members, RewardJsonTest,
    testing::Values(JsonCase{R"({"id":"a","type":"Xp","count":4})", 4, ""},
                    JsonCase{R"({"id":"a","type":"Xp"})", 1, ""},            // absent count means one
                    JsonCase{R"({"id":"a","type":"Xp","count":0})", 1, ""},  // so does 0
                    JsonCase{R"({"id":"a","type":"Xp","count":-2})", std::nullopt, "count: -2 is negative"},
                    JsonCase{R"({"id":"a","type":"Xp","count":4294967296})", std::nullopt, "out of range"},
                    JsonCase{R"({"id":"a","type":"Xp","count":-4294967296})", std::nullopt, "negative"},
                    JsonCase{R"({"id":"a","type":"Xp","count":"3"})", std::nullopt, "count: expected integer"},
                    JsonCase{R"({"id":"a","type":"Xp","count":1.5})", std::nullopt, "count: expected integer"},
                    JsonCase{R"({"type":"Xp"})", std::nullopt, "id: missing"},
                    JsonCase{R"({"id":"a","type":3})", std::nullopt, "type: expected string"},
                    JsonCase{R"([1,2])", std::nullopt, "expected object"}));

TEST(RewardJson, RoundTripsAndThrowsFromTheNlohmannMapping) {
    const RewardData reward("CoinCurrency1", 250, "CoinCurrency");
    const nlohmann::json j = reward;
    // Comparing parsed values rather than text keeps the order of the members out of the test.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"id":"CoinCurrency1","count":250,"type":"CoinCurrency"})"));
    EXPECT_EQ(j.get<RewardData>(), reward);
    // get has no way to pass a reason back, so a bad record surfaces as an exception.
    EXPECT_THROW(nlohmann::json::parse(R"({"id":"a","type":"Xp","count":-1})").get<RewardData>(),
                 std::invalid_argument);
}

TEST(RewardJson, ReaderGetsTheProblemAtItsPath) {
    const auto j = nlohmann::json::parse(R"({"rewards":[{"id":"a","type":"Xp"},{"id":"b","type":"Xp","count":-3}]})");
    platform::json::Reader r(j, "login_rewards");
    std::vector<RewardData> rewards;
    // Read returns nothing for the bad entry and leaves the problem with the reader, so the good
    // entry is kept while the reader as a whole is no longer ok.
    r.Array("rewards", [&](platform::json::Reader& item) {
        if (auto reward = RewardData::Read(item)) rewards.push_back(*reward);
    });
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_FALSE(r.ok());
    // The index in the path counts from zero, so the second entry, "b", is rewards[1].
    EXPECT_NE(r.FirstProblem().find("rewards[1]"), std::string::npos) << r.FirstProblem();
    EXPECT_NE(r.FirstProblem().find("count: -3 is negative"), std::string::npos) << r.FirstProblem();
}

TEST(PendingRewardJson, KindsAreRangeCheckedAndCountsDefaulted) {
    struct Case {
        const char* json;
        bool ok;
        const char* problem;
    };
    // Kind 1 is a gap in the numbering, and 15 lies just past the highest kind, 14. 4294967298 is
    // 2^32 + 2 and would turn into 2, a real kind, if it were narrowed before the check. Kinds are
    // accepted as numbers alone, so the name "General" is refused.
    const Case cases[] = {
        {R"({"id":"a","count":2,"type":13})", true, ""},
        {R"({"id":"a","type":0})", true, ""},
        {R"({"id":"a","count":0,"type":2})", true, ""},
        {R"({"id":"a","count":1,"type":1})", false, "type: 1 names no reward kind"},
        {R"({"id":"a","count":1,"type":15})", false, "type: 15 names no reward kind"},
        {R"({"id":"a","count":1,"type":-1})", false, "names no reward kind"},
        {R"({"id":"a","count":1,"type":4294967298})", false, "names no reward kind"},
        {R"({"id":"a","count":-1,"type":0})", false, "count: -1 is negative"},
        {R"({"id":"a","count":1,"type":"General"})", false, "type: expected integer"},
    };
    for (const Case& c : cases) {
        std::string problem;
        const auto reward = PendingRewardData::FromJson(nlohmann::json::parse(c.json), &problem);
        EXPECT_EQ(reward.has_value(), c.ok) << c.json;
        if (!c.ok) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.json << " -> " << problem;
        }
        if (reward) {
            // Covers the accepted rows with the count missing or 0: both must end up as one.
            EXPECT_GE(reward->count, 1) << c.json;
        }
    }
    const PendingRewardData sticker("pack1", 2, ERewardType::StickerPack);
    const nlohmann::json j = sticker;
    // The kind is written as its number, 13 for StickerPack, not as its name.
    EXPECT_EQ(j, nlohmann::json::parse(R"({"id":"pack1","count":2,"type":13})"));
    EXPECT_EQ(j.get<PendingRewardData>(), sticker);
}

TEST(PendingRewardData, ConstructorsEqualityAndCurrencyFactories) {
    // Two constructors take the same parts in a different order and must build equal records with
    // equal hashes.
    EXPECT_EQ(PendingRewardData("a", 2, ERewardType::Xp), PendingRewardData(ERewardType::Xp, "a", 2));
    EXPECT_EQ(std::hash<PendingRewardData>{}(PendingRewardData("a", 2, ERewardType::Xp)),
              std::hash<PendingRewardData>{}(PendingRewardData(ERewardType::Xp, "a", 2)));
    EXPECT_NE(PendingRewardData("a", 2, ERewardType::Xp), PendingRewardData("a", 2, ERewardType::Pot));
    // The factories use the kind's name followed by 1 as the id; the RewardDataFactory versions
    // below give the same ids with a string type.
    EXPECT_EQ(PendingRewardData::Gem(5), PendingRewardData("GemCurrency1", 5, ERewardType::GemCurrency));
    EXPECT_EQ(PendingRewardData::Coin(5), PendingRewardData("CoinCurrency1", 5, ERewardType::CoinCurrency));
    EXPECT_EQ(PendingRewardData::Energy(5), PendingRewardData("EnergyCurrency1", 5, ERewardType::EnergyCurrency));
    EXPECT_EQ(RewardDataFactory::Gem(3), RewardData("GemCurrency1", 3, "GemCurrency"));
    EXPECT_EQ(RewardDataFactory::Coin(3), RewardData("CoinCurrency1", 3, "CoinCurrency"));
    EXPECT_EQ(RewardDataFactory::Energy(3), RewardData("EnergyCurrency1", 3, "EnergyCurrency"));
}

TEST(RewardType, EvaluateCurrencyType) {
    // The general type "Currency" is made specific from the id, and the result equals the id
    // without its digits, as in "Gem2Currency10" to "GemCurrency". A type that is already specific
    // wins over the id, as the last case shows.
    EXPECT_EQ(RewardType::EvaluateCurrencyType(RewardData("EnergyCurrency1", 5, "Currency")), "EnergyCurrency");
    EXPECT_EQ(RewardType::EvaluateCurrencyType(RewardData("Gem2Currency10", 5, "Currency")), "GemCurrency");
    EXPECT_EQ(RewardType::EvaluateCurrencyType(RewardData("CoinCurrency1", 5, "GemCurrency")), "GemCurrency");
}

TEST(ERewardTypeExtensions, GrantedVisibleAndAnchors) {
    // Runs from below the first kind to beyond the last, so the gap at 1 and both ends are checked
    // along with the valid kinds.
    for (int32_t v = -1; v <= 16; ++v) {
        const auto type = static_cast<ERewardType>(v);
        EXPECT_EQ(ERewardTypeExtensions::IsGranted(type), v == 0 || (v >= 2 && v <= 14)) << v;
    }
    EXPECT_FALSE(ERewardTypeExtensions::IsVisibleOnChoreView(ERewardType::StoryMessenger));
    EXPECT_TRUE(ERewardTypeExtensions::IsVisibleOnChoreView(ERewardType::Pot));
    // StickerPack and Pot share the anchor of General, while Xp keeps its own.
    EXPECT_EQ(ERewardTypeExtensions::ReuseAnchor(ERewardType::StickerPack), ERewardType::General);
    EXPECT_EQ(ERewardTypeExtensions::ReuseAnchor(ERewardType::Pot), ERewardType::General);
    EXPECT_EQ(ERewardTypeExtensions::ReuseAnchor(ERewardType::Xp), ERewardType::Xp);
}

} // namespace
