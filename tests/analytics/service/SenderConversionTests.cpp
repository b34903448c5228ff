/*
 * Checks how event parameters change type on their way to two analytics backends, and how the
 * parameter list stores values. Capturing fakes take the place of the SDKs and keep the last event
 * they were handed, so a test builds an AnalyticEventParams, sends it through GameAnalyticSender
 * or TelemetryAnalyticSender, and reads the result from the fake's public fields. One table pairs
 * each boxed type with the value expected on either side; separate tests cover order, start-up
 * configuration and replacing a key.
 */
#include "analytics/service/GameAnalyticSender.h"
#include "analytics/service/TelemetryAnalyticSender.h"
#include "platform/analytics_sdk/IGameAnalytics.h"
#include "platform/analytics_sdk/ITelemetry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Orchardy::Scripts::Analytics;
using platform::analytics_sdk::ParamValue;
using platform::analytics_sdk::TelemetryValue;

// Keeps what it is handed and sends nothing on. A second event overwrites name and params, so a
// test that tracks more than one event through the same object sees just the last.
class CapturingGameAnalytics final : public platform::analytics_sdk::IGameAnalytics {
public:
    bool Initialize(const platform::analytics_sdk::GameAnalyticsConfig& c) override {
        config = c;
        return true;
    }
    bool isInitialized() const override { return config.has_value(); }
    void TrackCustomEvent(std::string_view n, platform::analytics_sdk::Params p) override {
        name = n;
        params = std::move(p);
    }
    void LevelUp(int) override {}
    void SetUserCardProperty(std::string_view k, std::string_view v) override { card[std::string(k)] = v; }
    const std::map<std::string, std::string, std::less<>>& userCard() const override { return card; }
    void StartPurchaseAutoTracking() override { autoTracking = true; }
    void TrackPurchase(const platform::analytics_sdk::PurchaseInfo&) override {}
    platform::analytics_sdk::FaultSwitch& faults() override { return faultSwitch; }

    std::optional<platform::analytics_sdk::GameAnalyticsConfig> config;
    std::string name;
    platform::analytics_sdk::Params params;
    std::map<std::string, std::string, std::less<>> card;
    bool autoTracking = false;
    platform::analytics_sdk::FaultSwitch faultSwitch;
};

class CapturingTelemetry final : public platform::analytics_sdk::ITelemetry {
public:
    void SetUserId(std::string_view) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void LogEvent(std::string_view n, std::vector<platform::analytics_sdk::TelemetryParam> p) override {
        name = n;
        params = std::move(p);
    }
    platform::analytics_sdk::FaultSwitch& faults() override { return faultSwitch; }

    std::string name;
    std::vector<platform::analytics_sdk::TelemetryParam> params;
    platform::analytics_sdk::FaultSwitch faultSwitch;
};

// Each boxed type with what each backend must receive (none: the key is not sent).
struct Conversion {
    // Streamed into the assertions, as the loop over the table would otherwise not tell which row
    // failed.
    const char* what;
    AnalyticValue value;
    std::optional<ParamValue> gameAnalytics;
    std::optional<TelemetryValue> telemetry;
};

const std::vector<Conversion>& Conversions() {
    // Narrow types are where the backends part: an int32 3 arrives as int64 3 on one side and as
    // the text "3" on the other, while an int64 stays a number on both. A float goes out as text
    // to both, a double as a double. Null has no value on either side, yet an empty string is a
    // real value and is sent.
    static const std::vector<Conversion> table = {
        {"null", AnalyticValue(), std::nullopt, std::nullopt},
        {"bool true", AnalyticValue(true), ParamValue(true), TelemetryValue(std::string("True"))},
        {"bool false", AnalyticValue(false), ParamValue(false), TelemetryValue(std::string("False"))},
        {"int", AnalyticValue(int32_t{3}), ParamValue(int64_t{3}), TelemetryValue(std::string("3"))},
        {"negative int", AnalyticValue(int32_t{-12}), ParamValue(int64_t{-12}), TelemetryValue(std::string("-12"))},
        {"long", AnalyticValue(int64_t{9'000'000'000}), ParamValue(int64_t{9'000'000'000}),
         TelemetryValue(int64_t{9'000'000'000})},
        {"float", AnalyticValue(0.25f), ParamValue(std::string("0.25")), TelemetryValue(std::string("0.25"))},
        {"double", AnalyticValue(12.5), ParamValue(12.5), TelemetryValue(12.5)},
        {"string", AnalyticValue(std::string("shop")), ParamValue(std::string("shop")),
         TelemetryValue(std::string("shop"))},
        {"empty string", AnalyticValue(std::string()), ParamValue(std::string()), TelemetryValue(std::string())},
    };
    return table;
}

TEST(SenderConversionTest, EachBoxedTypeReachesEachBackendAsItsOwnType) {
    for (const Conversion& c : Conversions()) {
        AnalyticEventParams params;
        params.Set("v", c.value);
        // New fakes for each row, so a null row is not judged on parameters left by the row
        // before.
        CapturingGameAnalytics ga;
        CapturingTelemetry tel;
        GameAnalyticSender(ga, "1.0", nullptr).TrackEvent("e", params);
        TelemetryAnalyticSender(tel).TrackEvent("e", params);

        if (c.gameAnalytics) {
            // ASSERT rather than EXPECT, because the next line indexes element 0, which an empty
            // list does not have.
            ASSERT_EQ(ga.params.size(), 1u) << c.what;
            EXPECT_EQ(ga.params[0].value, *c.gameAnalytics) << c.what;
        } else {
            EXPECT_TRUE(ga.params.empty()) << c.what;
        }
        if (c.telemetry) {
            ASSERT_EQ(tel.params.size(), 1u) << c.what;
            EXPECT_EQ(tel.params[0].value, *c.telemetry) << c.what;
        } else {
            EXPECT_TRUE(tel.params.empty()) << c.what;
        }
    }
}

TEST(SenderConversionTest, MixedMapKeepsOrderAndSkipsNulls) {
    AnalyticEventParams params;
    params.Set("flag", true);
    params.Set("count", int32_t{3});
    params.Set("gone", AnalyticValue());
    params.Set("ratio", 12.5);
    CapturingGameAnalytics ga;
    CapturingTelemetry tel;
    GameAnalyticSender(ga, "1.0", nullptr).TrackEvent("mixed", params);
    TelemetryAnalyticSender(tel).TrackEvent("mixed", params);

    EXPECT_EQ(ga.name, "mixed");
    // Compares keys, order and held type at once: count was set as int32 and has to come out as
    // int64, and nothing stands between it and ratio where the null was.
    EXPECT_EQ(ga.params, (platform::analytics_sdk::Params{{"flag", true}, {"count", int64_t{3}}, {"ratio", 12.5}}));
    ASSERT_EQ(tel.params.size(), 3u);
    EXPECT_EQ(tel.params[0].key, "flag");
    EXPECT_EQ(tel.params[1].key, "count");
    EXPECT_EQ(tel.params[2].key, "ratio");
}

TEST(SenderConversionTest, StartRaisesALevelBelowOneAndConfiguresTheSdk) {
    CapturingGameAnalytics ga;
    GameAnalyticSender(ga, "2.0.1", nullptr).Initialize("0f8fad5b-d9cb-469f-a165-70867728950e", "user-1", 0);
    ASSERT_TRUE(ga.config);
    EXPECT_EQ(ga.config->currentLevel, 1);
    EXPECT_EQ(ga.config->appId, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(ga.config->appVersion, "2.0.1");
    EXPECT_EQ(ga.config->userId, "user-1");
    EXPECT_FALSE(ga.config->sdkLogging);
    EXPECT_TRUE(ga.config->trackingEnabled);
    EXPECT_TRUE(ga.autoTracking);
    EXPECT_EQ(ga.card.at("game_user_id"), "user-1");
}

TEST(AnalyticEventParamsTest, SettingAKeyAgainReplacesItInPlace) {
    AnalyticEventParams params;
    params.Set("a", int32_t{1});
    params.Set("b", "text");
    params.Set("a", int64_t{2});
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params.entries()[0].key, "a");
    // std::get throws when the variant holds another type, so this also proves that the second Set
    // changed the entry from int32 to int64.
    EXPECT_EQ(std::get<int64_t>(params.entries()[0].value), 2);
    EXPECT_EQ(std::get<std::string>(params.entries()[1].value), "text") << "a literal stays text, never a bool";
    // An absent optional is stored as an entry holding monostate; the key can still be found, and
    // it is the senders that leave it out.
    params.SetNullable("n", std::nullopt);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*params.Find("n")));
}

} // namespace
