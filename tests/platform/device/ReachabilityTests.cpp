/*
 * Covers the simulated network state, the conversion between its values and names, and the loading
 * of device settings from JSON.
 */
#include "platform/device/DeviceSettings.h"
#include "platform/device/LocalReachability.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::device;

TEST(Reachability, OfflineFaultHidesTheSettingAndGivesItBack) {
    LocalReachability r(Reachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(r.IsOnline());
    r.SetFault(ReachabilityFault::Offline);
    EXPECT_EQ(r.Current(), Reachability::NotReachable);
    EXPECT_FALSE(r.IsOnline());
    // A state set while the fault is active is stored but stays hidden; it appears once the fault
    // is cleared below.
    r.SetState(Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(r.IsOnline());
    r.SetFault(ReachabilityFault::None);
    EXPECT_EQ(r.Current(), Reachability::ReachableViaLocalAreaNetwork);
}

TEST(Reachability, NamesRoundTripAndUnknownNamesAreRefused) {
    for (auto v : {Reachability::NotReachable, Reachability::ReachableViaCarrierDataNetwork, Reachability::ReachableViaLocalAreaNetwork}) {
        // Starts from a value different from the expected one, so a parser that returned true
        // without writing its output would be caught.
        Reachability back = v == Reachability::NotReachable ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
        ASSERT_TRUE(ParseReachability(ToString(v), back));
        EXPECT_EQ(back, v);
    }
    Reachability untouched = Reachability::ReachableViaCarrierDataNetwork;
    EXPECT_FALSE(ParseReachability("Wifi", untouched));
    EXPECT_EQ(untouched, Reachability::ReachableViaCarrierDataNetwork);
}

TEST(DeviceSettings, ShippedFileReadsWithoutProblems) {
    std::vector<std::string> problems;
    DeviceSettings::Load(testsupport::SourceDir() / "assets/platform/device.json", &problems);
    // The front() call is evaluated only when the expectation fails, so it is never reached on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(DeviceSettings, BadValuesAreReportedAndKeepDefaults) {
    testsupport::TempDir dir;
    // Two of the three values are bad, an unknown name and text where a number belongs, hence two
    // problems. The good model value must still be applied.
    std::ofstream(dir / "device.json") << R"({"reachability": "Wifi", "pushLatencySeconds": "slow", "model": "Bench rig"})";
    std::vector<std::string> problems;
    DeviceSettings s = DeviceSettings::Load(dir / "device.json", &problems);
    EXPECT_EQ(problems.size(), 2u);
    // Compared with a default-constructed object so that the test follows any change of the
    // defaults.
    EXPECT_EQ(s.reachability, DeviceSettings{}.reachability);
    EXPECT_EQ(s.pushLatencySeconds, DeviceSettings{}.pushLatencySeconds);
    EXPECT_EQ(s.model, "Bench rig");
}
