/*
 * Boots the app with the network reported offline and follows the failure popup's support button
 * from hidden to tapped. Time moves only when the test steps it: each step advances the clock and
 * then runs one frame, so the popup's delays pass without real waiting. The result is read from
 * disk, as mail files in the outbox folder under the run's directory.
 */
#include "app/AppEngine.h"
#include "app/GameBoot.h"
#include "app/PointerBridge.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/device/LocalReachability.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "InProcessApp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const platform::Vector2 kScreen{540, 960};
constexpr float kFrame = 1.0f / 60;

// The error_code overload turns a missing outbox into an empty list instead of an exception, so
// this can be called before any mail has been written.
std::vector<std::filesystem::path> Mails(const std::filesystem::path& outbox) {
    std::vector<std::filesystem::path> mails;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(outbox, ec))
        if (entry.path().extension() == ".eml") mails.push_back(entry.path());
    return mails;
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The app's loading scene over the local stand-ins with the network off, its
// clock stepped with the frames, taps going through the app's pointer bridge.
struct OfflineLoading : testing::Test, appscreens::InProcessApp {
    OfflineLoading() : InProcessApp(kScreen) {}


    void SetUp() override {
        // The fault goes in before StartBoot, so the boot meets an offline network from its first
        // check.
        StartPlatform().reachability().SetFault(platform::device::ReachabilityFault::Offline);
        StartBoot();
    }

    void TearDown() override { EndRun(); }

    void StepMs(int ms) {
        // 1000 / 60 is 16 in integers while the clock moves 16.667 ms, so ms is a lower bound:
        // 3000 runs 188 frames, about 3133 ms.
        for (int elapsed = 0; elapsed < ms; elapsed += 1000 / 60) {
            clock.Advance(std::chrono::microseconds(16667));
            loop.RunFrame(kFrame);
        }
    }

    platform::scene::Node* SupportButton() { return engine.scenes().persistentScene().Find("BootFailureView/Support"); }

    void Tap(platform::Vector2 at) {
        backend.PressAt(at).NextFrame().Release().NextFrame();
        // Runs four frames, enough to play the two scripted ones.
        StepMs(50);
    }
};

platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre wherever the pivot
    // lies.
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST_F(OfflineLoading, TheSupportButtonComesTwelveSecondsAfterTheFailureAndItsTapOpensTheSupportMail) {
    platform::scene::Node* support = SupportButton();
    ASSERT_NE(support, nullptr) << "the failure popup carries the support button";

    // The no-connection popup after the 2000 ms grace; support only 12000 ms later.
    StepMs(3000);
    ASSERT_TRUE(support->parent()->activeSelf()) << "the failure popup is up";
    EXPECT_FALSE(support->activeSelf());
    // With the overshoot about 13550 ms have been stepped by now, still short of 2000 + 12000; the
    // next 1500 brings it to about 15117.
    StepMs(10000);
    EXPECT_FALSE(support->activeSelf()) << "11000 ms after the failure";
    StepMs(1500);
    ASSERT_TRUE(support->activeInHierarchy());

    const platform::Vector2 centre = CentreOf(*support);
    ASSERT_TRUE(platform::ui::RectTransformUtility::RectangleContainsScreenPoint(
        *support->GetComponent<platform::ui::RectTransform>(), centre, nullptr));
    Tap({10, 10});
    EXPECT_TRUE(Mails(dir / "data" / "outbox").empty()) << "a tap beside the button sends nothing";

    Tap(centre);
    const auto mails = Mails(dir / "data" / "outbox");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(ReadAll(mails.front()).find("Loading problem"), std::string::npos);
}

} // namespace
