/*
 * Checks how a build version is held against the lowest version allowed. The plain form of
 * IsOutdated compares two strings and gives a reason when one cannot be read; the other form takes
 * the minimum from the remote config, with a built-in default, and logs such a reason. In both, a
 * version that cannot be read lets the build pass, so a bad setting does not lock players out.
 */
#include "cloud/account/MandatoryUpdateGate.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <map>

using Orchardy::Scripts::MandatoryUpdate::MandatoryUpdateGate;

namespace {

// Answers with the caller's default unless a test has put a string into values. An empty map
// therefore shows which default the gate itself asks with.
class FakeRemoteConfig final : public Orchardy::Scripts::Core::IRemoteConfigService {
public:
    bool GetBoolValue(const std::string&, bool d) const override { return d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string& key, const std::string& d) const override {
        const auto it = values.find(key);
        return it == values.end() ? d : it->second;
    }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Orchardy::Scripts::Core::ELoadingState>& loadingState() const override {
        return state;
    }
    rx::ReactiveProperty<Orchardy::Scripts::Core::ELoadingState> state{Orchardy::Scripts::Core::ELoadingState::Loaded};
    std::map<std::string, std::string> values;
};

} // namespace

TEST(MandatoryUpdateGate, ComparesComponentsAsNumbers) {
    struct Case {
        const char* build;
        const char* minimum;
        bool outdated;
    };
    const Case cases[] = {
        {"1.125.9", "1.126", true},  {"1.126", "1.126", false},   {"1.126.0", "1.126", false},
        {"1.127", "1.126", false},   {"1.126", "1.13", false},    {"1.126.1", "1.126", false},
        {"1.126", "1.126.0.1", true}, {"1.126", " 1.131 ", true}, {"2.0", "1.999.999", false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(MandatoryUpdateGate::IsOutdated(c.build, c.minimum, error), c.outdated) << c.build << " vs " << c.minimum;
        EXPECT_EQ(error, "") << c.minimum;
    }
}

TEST(MandatoryUpdateGate, UnreadableMinimumIsIgnoredWithAReason) {
    // A version needs two to four parts made of digits only. These break that by count, by
    // letters, by an empty part, by a sign or by a space inside.
    for (const char* minimum : {"1", "abc", "1.2.3.4.5", "1.131b", "1..2", "-1.2", "1.2 .3"}) {
        std::string error;
        EXPECT_FALSE(MandatoryUpdateGate::IsOutdated("0.1", minimum, error)) << minimum;
        EXPECT_EQ(error, "'" + std::string(minimum) + "' is not a version like 1.131 or 1.131.5");
    }
    std::string error;
    EXPECT_FALSE(MandatoryUpdateGate::IsOutdated("dev-build", "1.126", error));
    EXPECT_EQ(error, "the build version 'dev-build' is not a version");
    // The variable still holds the reason from the call before, so the empty string below also
    // proves that the call clears it.
    EXPECT_FALSE(MandatoryUpdateGate::IsOutdated("0.1", "  ", error));
    EXPECT_EQ(error, "") << "an empty minimum switches the gate off";
}

TEST(MandatoryUpdateGate, ReadsRemoteMinimumWithTheDefault) {
    FakeRemoteConfig remote;
    std::string minimum;
    // The map is empty, so the gate's default of 1.126 applies and 1.120 is too old. With 1.110
    // set remotely the same build passes. The minimum that was used comes back in the last
    // argument.
    EXPECT_TRUE(MandatoryUpdateGate::IsOutdated(remote, "1.120", minimum));
    EXPECT_EQ(minimum, "1.126");
    remote.values["mandatory_update_min_version_android"] = "1.110";
    EXPECT_FALSE(MandatoryUpdateGate::IsOutdated(remote, "1.120", minimum));
    EXPECT_EQ(minimum, "1.110");
}

TEST(MandatoryUpdateGate, UnreadableRemoteValueIsReportedAndTheBuildPasses) {
    FakeRemoteConfig remote;
    remote.values["mandatory_update_min_version_android"] = "latest";
    // Old lines are dropped first, so that the count of 1 covers this call alone.
    platform::Log::ClearRecent();
    std::string minimum;
    EXPECT_FALSE(MandatoryUpdateGate::IsOutdated(remote, "1.0", minimum));
    EXPECT_EQ(testsupport::LogLinesWith(
                  "RemoteConfig mandatory update threshold ignored: 'latest' is not a version like 1.131 or 1.131.5"),
              1);
}

// The result has four parts, so versions of different length can be compared directly. A single
// number is refused and not filled up to 1.0.0.0.
TEST(MandatoryUpdateGate, NormalizeFillsMissingComponents) {
    EXPECT_EQ(MandatoryUpdateGate::Normalize("1.126"), (MandatoryUpdateGate::Version{1, 126, 0, 0}));
    EXPECT_EQ(MandatoryUpdateGate::Normalize("1.2.3.4"), (MandatoryUpdateGate::Version{1, 2, 3, 4}));
    EXPECT_EQ(MandatoryUpdateGate::Normalize("1"), std::nullopt);
}
