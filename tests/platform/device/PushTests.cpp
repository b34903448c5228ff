/*
 * Checks the push service's registration and delivery by turning its listener callbacks into
 * strings in one shared events list, so that both content and order can be compared. A test makes
 * a service, calls Start and steps the loop until the 0.3 latency has passed. Services made in the
 * same test share the token path, the reachability object and the random source.
 */
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/device/LocalReachability.h"
#include "platform/device/LocalRemotePushes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform::device;

namespace {

struct PushFixture : ::testing::Test {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::Random random{7};
    LocalReachability reachability;
    std::vector<std::string> events;

    std::unique_ptr<LocalRemotePushes> Make() {
        auto p = std::make_unique<LocalRemotePushes>(loop, reachability, dir / "push_token", random, 0.3);
        PushListener l;
        // The callbacks capture the fixture, which is fine because the services are locals of the
        // test bodies and die before it does.
        l.onRegistered = [this](const std::string& token) { events.push_back("registered " + token); };
        l.onRegistrationFailed = [this](const std::string& e) { events.push_back("failed " + e); };
        l.onReceived = [this](const PushMessage& m) { events.push_back("received " + m.additionalData.at("notification_type")); };
        l.onOpened = [this](const PushMessage& m, const std::string& button) {
            events.push_back("opened " + m.data.at("title") + " " + button);
        };
        p->SetListener(l);
        return p;
    }
};

PushMessage Push(const std::string& type) {
    PushMessage m;
    m.data = {{"title", "Come back"}};
    m.additionalData = {{"notification_type", type}};
    return m;
}

} // namespace

TEST_F(PushFixture, RegistersAfterLatencyWithATokenKeptBetweenRuns) {
    auto pushes = Make();
    pushes->Start();
    loop.Step(5);
    EXPECT_TRUE(events.empty());
    loop.Step(20);
    ASSERT_EQ(events.size(), 1u);
    // The token is random, so just the prefix is fixed here.
    EXPECT_EQ(events[0].rfind("registered ", 0), 0u);
    EXPECT_TRUE(pushes->registered());
    // Copied, because the next registration appends to events and may move its elements.
    const std::string first = events[0];
    pushes = Make();
    pushes->Start();
    loop.Step(25);
    // The random source has moved on since the first run, so an equal token must have come from
    // the file.
    EXPECT_EQ(events.back(), first);
}

TEST_F(PushFixture, RegistrationFailsOfflineAndWithTheFault) {
    reachability.SetFault(ReachabilityFault::Offline);
    auto offline = Make();
    offline->Start();
    loop.Step(25);
    // Going back online does not make the first service retry: it is still alive during the next
    // 25 steps, yet adds no second event.
    reachability.SetFault(ReachabilityFault::None);
    auto refused = Make();
    refused->SetFault(PushFault::RegistrationFails);
    refused->Start();
    loop.Step(25);
    EXPECT_EQ(events, (std::vector<std::string>{"failed no network", "failed push service refused the registration"}));
    EXPECT_FALSE(refused->registered());
}

TEST_F(PushFixture, PushesSentBeforeStartWaitForItAndKeepTheirOrder) {
    auto pushes = Make();
    pushes->Deliver(Push("RetentionDayTwo"));
    pushes->Open(Push("RetentionDayThree"), "play");
    // 60 steps are well beyond the latency, so the silence is due to the missing Start and not to
    // waiting too briefly.
    loop.Step(60);
    EXPECT_TRUE(events.empty());
    pushes->Start();
    loop.Step(25);
    // Registration is reported first, then the two held pushes in the order they were sent.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "received RetentionDayTwo");
    EXPECT_EQ(events[2], "opened Come back play");
}
