/*
 * Checks how the repository templates turn JSON text into records, with the text served from an
 * in-memory map instead of files. CollectionRepository reads an array and finds records by ID,
 * while Repository reads the whole text as one object. Both reach the local types through the
 * from_json overloads, which nlohmann::json finds by argument-dependent lookup, so these must stay
 * in the types' namespace.
 */
#include "data/static_data/CollectionRepository.h"
#include "data/static_data/IId.h"
#include "data/static_data/RealtimeFileProvider.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchardy::Scripts::Data;

struct Badge : IId {
    int points = 0;
};

void from_json(const nlohmann::json& json, Badge& badge) {
    json.at("ID").get_to(badge.ID);
    // A row may leave out points and gets 0, but a row without ID throws from at().
    badge.points = json.value("points", 0);
}

struct Totals {
    int sum = 0;
};

void from_json(const nlohmann::json& json, Totals& totals) { totals.sum = json.at("sum").get<int>(); }

// The parameter spells out its type because make_shared cannot deduce a bare braced list.
std::unique_ptr<RealtimeFileProvider> Files(std::initializer_list<std::pair<const std::string, std::string>> files) {
    return std::make_unique<RealtimeFileProvider>(std::make_shared<RealtimeFileProvider::Files>(files));
}

TEST(CollectionRepositoryTest, FirstRecordOfAnIdWinsAndTheRepeatIsLoggedOnce) {
    CollectionRepository<Badge> repository(
        Files({{"badges", R"([{"ID":"gold","points":3},{"ID":"iron","points":1},{"ID":"gold","points":9}])"}}));
    // Counting before the load keeps lines logged earlier in the process out of the result.
    const int before = testsupport::LogLinesWith("Same ID gold already added in badges");
    repository.Load("badges");
    EXPECT_TRUE(repository.isLoaded());
    EXPECT_EQ(repository.Get("gold").points, 3);
    EXPECT_EQ(repository.Get("iron").points, 1);
    EXPECT_EQ(testsupport::LogLinesWith("Same ID gold already added in badges") - before, 1);
}

TEST(CollectionRepositoryTest, UnknownIdRaisesAndEveryLoadStartsAfresh) {
    auto shared = std::make_shared<RealtimeFileProvider::Files>(RealtimeFileProvider::Files{{"a", R"([{"ID":"x"}])"}, {"b", R"([{"ID":"y"}])"}});
    CollectionRepository<Badge> repository(std::make_unique<RealtimeFileProvider>(shared));
    repository.Load("a");
    // The second load drops "x", which was in table "a" alone.
    repository.Load("b");
    EXPECT_EQ(repository.Get("y").ID, "y");
    try {
        repository.Get("x");
        FAIL() << "a record of the earlier load survived";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Element with id x no exist");
    }
}

TEST(RepositoryTest, ReadsTheWholeTextAsOneRecord) {
    Repository<Totals> repository(Files({{"totals", R"({"sum":12})"}}));
    EXPECT_FALSE(repository.isLoaded());
    repository.Load("totals");
    EXPECT_TRUE(repository.isLoaded());
    EXPECT_EQ(repository.Data.sum, 12);
}

} // namespace
