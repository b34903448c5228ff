/*
 * Tests the CalendarEventBalance base through two small balances. The base waits until remote
 * configuration is Loaded, reads the balance once and passes the result to the balance's Problems;
 * an empty list accepts the data, otherwise data() stays null and the first problem is logged.
 * LevelsBalance uses the base's JSON read, while CountBalance brings its own Fetch and an
 * OnAccepted step that follows acceptance.
 */
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"

#include "events/calendar_run/CalendarEventBalanceRead.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Orchardy::Scripts::Events;
using Orchardy::Scripts::Core::ELoadingState;
using Orchardy::Scripts::Core::IRemoteConfigService;

struct LevelsData {
    int32_t levels = 0;
};

void from_json(const nlohmann::json& json, LevelsData& data) {
    // Cleared first, so an object that is reused does not keep levels from an earlier read.
    data = {};
    BalanceJson::Read(json, "levels", data.levels);
}

// Null means that nothing could be fetched, which is reported differently from data with a bad
// value. An empty list means accepted.
std::vector<std::string> LevelProblems(const LevelsData* data) {
    if (!data) return {"No config"};
    if (data->levels < 1) return {"levels must be above 0"};
    return {};
}

// A balance read as one JSON value.
class LevelsBalance final : public CalendarEventBalance<LevelsBalance, LevelsData> {
public:
    static constexpr const char* REMOTE_KEY = "levels_balance";
    static constexpr const char* FEATURE = "Levels";
    explicit LevelsBalance(std::shared_ptr<const IRemoteConfigService> remote) : CalendarEventBalance(std::move(remote)) {}
    static std::vector<std::string> Problems(const LevelsData* data) { return LevelProblems(data); }
};

// A balance that reads its own text and builds on what it accepts.
class CountBalance final : public CalendarEventBalance<CountBalance, LevelsData> {
public:
    static constexpr const char* REMOTE_KEY = "count_balance";
    static constexpr const char* FEATURE = "Count";
    explicit CountBalance(std::shared_ptr<const IRemoteConfigService> remote) : CalendarEventBalance(std::move(remote)) {}
    static std::vector<std::string> Problems(const LevelsData* data) { return LevelProblems(data); }
    static std::optional<LevelsData> Fetch(const IRemoteConfigService& remote) {
        const auto text = remote.GetRemoteText(REMOTE_KEY);
        // Only digits pass: "-3" and "3.5" count as no config, whereas "0" is read here and turned
        // down later by Problems.
        if (!text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        return LevelsData{std::stoi(*text)};
    }
    // Added to rather than set, so a second call would show: a balance of 7 built on twice would
    // give 14.
    int accepted = 0;

private:
    // OnAccepted is private, so the base needs this to call it.
    friend CalendarEventBalance;
    void OnAccepted() { accepted += _data->levels; }
};

// Nothing before remote configuration has loaded; then one read, one report
// with the first problem, and the refusal holds for the rest of the launch.
TEST(CalendarEventBalance, ReadOnceLoadedAndARefusalIsReportedOnceAndHolds) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->state.SetValue(ELoadingState::Loading);
    remote->texts[LevelsBalance::REMOTE_KEY] = R"({"levels": 0})";
    LevelsBalance balance(remote);
    const std::string report = "RemoteConfig key 'levels_balance' is missing or broken: no Levels. levels must be above 0";
    // The log may already hold the same line from another test, so only the difference is
    // compared.
    const int before = testsupport::LogLinesWith(report);
    EXPECT_EQ(balance.data(), nullptr);
    EXPECT_FALSE(balance.isRead());
    EXPECT_EQ(testsupport::LogLinesWith(report), before) << "nothing is judged before loading";

    remote->state.SetValue(ELoadingState::Loaded);
    EXPECT_EQ(balance.data(), nullptr);
    EXPECT_TRUE(balance.isRead());
    // The new text would be accepted, but the refusal was settled by the first read after loading.
    remote->texts[LevelsBalance::REMOTE_KEY] = R"({"levels": 3})";
    EXPECT_EQ(balance.data(), nullptr) << "a later change is not seen in this launch";
    EXPECT_EQ(testsupport::LogLinesWith(report) - before, 1);

    // This fake has no text for the key, so Problems gets null and not a LevelsData with 0 levels.
    LevelsBalance missing(std::make_shared<shoptest::RemoteConfigFake>());
    const std::string noConfig = "RemoteConfig key 'levels_balance' is missing or broken: no Levels. No config";
    const int beforeMissing = testsupport::LogLinesWith(noConfig);
    EXPECT_EQ(missing.data(), nullptr);
    EXPECT_EQ(testsupport::LogLinesWith(noConfig) - beforeMissing, 1) << "an absent value is reported as no config";
}

// A balance's own Fetch replaces the JSON read, and what it accepts is built on once.
TEST(CalendarEventBalance, ABalanceReadsThroughItsOwnFetchAndBuildsOnTheAcceptedDataOnce) {
    auto remote = std::make_shared<shoptest::RemoteConfigFake>();
    remote->texts[CountBalance::REMOTE_KEY] = "7";
    CountBalance balance(remote);
    ASSERT_NE(balance.data(), nullptr) << "\"7\" is no JSON object: only the balance's own Fetch reads it";
    // data() is called again on purpose: the accepted count checked next must not grow with each
    // call.
    EXPECT_EQ(balance.data()->levels, 7);
    EXPECT_EQ(balance.accepted, 7) << "built on once, however often it is read";

    auto broken = std::make_shared<shoptest::RemoteConfigFake>();
    // "0" gets through Fetch as a number and is refused by Problems, so this covers refused data
    // and not a missing value.
    broken->texts[CountBalance::REMOTE_KEY] = "0";
    CountBalance refused(broken);
    EXPECT_EQ(refused.data(), nullptr);
    EXPECT_EQ(refused.accepted, 0) << "a refused balance is not built on";
}

} // namespace
