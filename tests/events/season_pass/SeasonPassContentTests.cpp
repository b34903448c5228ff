/*
 * Checks the shipped JSON assets, not made-up ones, with the classes the game uses to read them. A
 * small remote config reads the asset file and passes its values to SeasonPassBalance and to the
 * calendar parser. The first test follows the offer SKUs from the balance to the store products
 * and the list of real money SKUs. The second walks the scheduled seasons in order and compares
 * neighbours.
 */
#include "events/season_pass/SeasonPassBalance.h"
#include "events/season_pass/SeasonPassSpecialEvent.h"

#include "data/remote_config/IRemoteConfigService.h"
#include "flow/calendar/CalendarScheduleConfig.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::SeasonPass;

namespace {

// A file that cannot be opened gives an empty stream, on which parse throws, so a wrong path fails
// the test and does not pass as empty content.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// Serves strings and remote texts from the shipped file, while the bool, long and double getters
// just return the default they are given. A test that needs a shipped flag or number must read it
// from values.
class ShippedRemoteConfig final : public Core::IRemoteConfigService {
public:
    ShippedRemoteConfig() : values(ReadJson(testsupport::SourceDir() / "assets/platform/remote_config.json")["values"]) {}
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    bool GetBoolValue(const std::string&, bool d) const override { return d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    // A value of another type counts as missing here and gives the default.
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        return values.contains(key) && values[key].is_string() ? values[key].get<std::string>() : d;
    }
    // Unlike the string getter, this one turns an object or array into JSON text, so a balance may
    // be stored either as a string or as plain JSON. Only a missing key gives nullopt.
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        if (!values.contains(key)) return std::nullopt;
        return values[key].is_string() ? values[key].get<std::string>() : values[key].dump();
    }
    nlohmann::json values;
    // Loaded from the start, so the balance has its data as soon as it is constructed.
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
};

} // namespace

TEST(SeasonPassContent, TheShippedBalanceIsValidAndSoldByTheStore) {
    auto remote = std::make_shared<ShippedRemoteConfig>();
    EXPECT_TRUE(remote->values["season_pass_special_event_enabled"].get<bool>());
    // The unlock level is one the shipped days reach (level 15 by day 21).
    const auto minLevel = remote->values["season_pass_special_event_min_level"].get<int>();
    EXPECT_GE(minLevel, 2);
    EXPECT_LE(minLevel, 15);

    SeasonPassBalance balance(remote, nullptr);
    const SeasonPassBalanceData* data = balance.data();
    // The balance gives no data when any of its rules is broken, so this one check covers them
    // all. It has to stop the test, because data is dereferenced below.
    ASSERT_NE(data, nullptr);
    const auto& config = balance.config();
    EXPECT_GE(config.levels().size(), 20u);
    EXPECT_FALSE(config.endlessLevels().empty());
    std::set<ESeasonPassTaskType> kinds;
    bool anyBonus = false;
    // Regular and bonus lists share the group index. Only the regular tasks add to the set of
    // types.
    for (size_t g = 0; g < config.dailyGroups().size(); ++g) {
        for (const auto& task : config.dailyGroups()[g]) kinds.insert(task.type);
        anyBonus = anyBonus || !config.dailyBonusGroups()[g].empty();
    }
    // Equality asks for both types to occur and for no other, so a daily MakeMerges group would
    // fail here too.
    EXPECT_EQ(kinds, (std::set<ESeasonPassTaskType>{ESeasonPassTaskType::EarnCoins, ESeasonPassTaskType::CompleteOrders}));
    EXPECT_TRUE(anyBonus);

    std::set<std::string> products;
    const auto store = ReadJson(testsupport::SourceDir() / "assets/platform/store.json");
    for (const auto& p : store["products"]) products.insert(p["id"].get<std::string>());
    const auto skus = remote->values["real_money_skus"].get<std::vector<std::string>>();
    // Each SKU must be known in three places: the store products, the list of real money SKUs and
    // the balance itself. The first dereference is for the loop's pointer, the arrow for the
    // optional offer.
    for (const auto* offer : {&data->vipOffer, &data->deluxeOffer, &data->vipToDeluxeOffer}) {
        EXPECT_TRUE(products.contains((*offer)->skuBase)) << (*offer)->skuBase;
        EXPECT_NE(std::find(skus.begin(), skus.end(), (*offer)->skuBase), skus.end()) << (*offer)->skuBase;
        EXPECT_TRUE(balance.OwnsSku((*offer)->skuBase));
    }
}

TEST(SeasonPassContent, TheShippedCalendarSchedulesSeasonsOfTheBaseConfigThatDoNotOverlap) {
    auto remote = std::make_shared<ShippedRemoteConfig>();
    // The schedule must be stored as a string. Anything else would come back as the empty default.
    const auto schedule = Flow::Calendar::CalendarScheduleConfig::Parse(remote->GetStringValue("event_calendar_schedule", ""));
    ASSERT_TRUE(schedule.isParsed());
    std::vector<Flow::Calendar::CalendarEventData> seasons;
    for (const auto& run : schedule.events())
        if (run.featureName == SeasonPassSpecialEvent::FEATURE_NAME) seasons.push_back(run);
    ASSERT_GE(seasons.size(), 12u);
    for (size_t i = 0; i < seasons.size(); ++i) {
        // A season with another config id would be turned down by the pass when the calendar
        // starts it.
        EXPECT_EQ(seasons[i].configId, SeasonPassSpecialEvent::CONFIG_ID);
        EXPECT_GE(Core::TotalDays(seasons[i].endDate - seasons[i].startDate), 21.0);
        if (i > 0) {
            // The announcement of a season counts as part of it and may begin at the very moment
            // the previous season ends, but not earlier. The comparison relies on the seasons
            // being listed by date.
            EXPECT_GE(seasons[i].comingSoonStart, seasons[i - 1].endDate);
        }
    }
}
