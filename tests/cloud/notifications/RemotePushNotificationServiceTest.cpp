/*
 * Checks how a remote push is turned into a type and a title, and when the service starts
 * messaging. The listener is tested alone on a table of messages. The service is tested in a World
 * whose analytics loading state is set by hand: messaging starts when that state first becomes
 * Loaded, and opened pushes then arrive over the following frames as click messages on the broker.
 */
#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "cloud/notifications/RemotePushNotificationService.h"
#include "core/loading/ILoading.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/device/LocalReachability.h"
#include "platform/device/LocalRemotePushes.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveProperty.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage;
using Notifications::RemotePushListener;
using Notifications::RemotePushNotificationService;
using platform::device::PushMessage;

// Loading state moved by the test. It begins at None, so nothing counts as loaded until a test
// says so.
class FakeAnalytics final : public Core::ILoading {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::None};
};

struct World {
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    platform::device::LocalReachability reachability;
    platform::Random random{7};
    platform::device::LocalRemotePushes pushes{loop, reachability, dir / "push_token", random, 0.3};
    rx::MessageBroker broker;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::vector<PushNotificationClickedAnalyticMessage> clicks;
    // The callback writes to clicks through this. Declared after the broker and the vector, the
    // subscription is destroyed before either of them.
    rx::Disposable sub = broker.Receive<PushNotificationClickedAnalyticMessage>().Subscribe(
        [this](const PushNotificationClickedAnalyticMessage& m) { clicks.push_back(m); });
    // Ten steps of 0.1 s by default, one second of loop time, since pushes arrive over frames and
    // not inside the call that sends them.
    void Frames(int n = 10) { loop.Step(n, 0.1); }
};

} // namespace

TEST(RemotePushListener, TypeAndTitleComeFromThePushInTheirKeysOrder) {
    struct Case {
        const char* name;
        PushMessage message;
        std::string type, title;
    };
    // An empty value counts as missing, so the search moves on. The type comes from
    // notification_type, then the action, then "Unknown". The title comes from title, then the gcm
    // key, then the google key, and is otherwise empty. The fourth row has title empty and both
    // others set, and gives "Gcm".
    const Case cases[] = {
        {"neither type nor action", {}, "Unknown", ""},
        {"the campaign type", {"", "", {{"title", "Day two"}}, {{"notification_type", "RetentionDayTwo"}}, "open_shop"},
         "RetentionDayTwo", "Day two"},
        {"an empty type gives the action", {"", "", {}, {{"notification_type", ""}}, "open_shop"}, "open_shop", ""},
        {"an empty title gives the next key", {"", "", {{"title", ""}, {"gcm.notification.title", "Gcm"}, {"google.notification.title", "G"}}, {}, ""},
         "Unknown", "Gcm"},
        {"the last key", {"", "", {{"google.notification.title", "G"}}, {}, ""}, "Unknown", "G"},
        {"the push's own title is not read", {"Shown title", "", {}, {}, ""}, "Unknown", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemotePushListener::ExtractType(c.message), c.type) << c.name;
        EXPECT_EQ(RemotePushListener::ExtractTitle(c.message), c.title) << c.name;
        std::vector<std::string> opened, received;
        RemotePushListener both([&](const std::string& t, const std::string& title) { opened.push_back(t + "|" + title); },
                                [&](const std::string& t) { received.push_back(t); });
        both.OnPushOpened(c.message, "");
        both.OnPushReceived(c.message);
        // Comparing whole vectors also proves that each callback ran exactly once.
        EXPECT_EQ(opened, std::vector<std::string>{c.type + "|" + c.title}) << c.name;
        EXPECT_EQ(received, std::vector<std::string>{c.type}) << c.name;
        // A listener without callbacks has to skip the calls, since there is nothing to invoke.
        RemotePushListener none({}, {});
        none.OnPushOpened(c.message, "");
        none.OnPushReceived(c.message);
    }
}

TEST(RemotePushNotifications, MessagingStartsAtTheFirstLoadedAndAnOpenedPushIsReportedWithoutReward) {
    World w;
    RemotePushNotificationService service(w.pushes, w.analytics, &w.broker);
    service.Initialize();
    const PushMessage push{"", "", {{"gcm.notification.title", "Come back"}}, {{"notification_type", "RetentionDayThree"}}, ""};
    // Opened before messaging runs. The push has to be held back and delivered later, not lost.
    w.pushes.Open(push);
    w.analytics->state.SetValue(Core::ELoadingState::Loading);
    w.Frames();
    EXPECT_FALSE(w.pushes.started()) << "nothing before analytics has loaded";
    EXPECT_FALSE(service.IsAppOpenedFromNotification());
    EXPECT_TRUE(w.clicks.empty());

    w.analytics->state.SetValue(Core::ELoadingState::Loaded);
    // Started within the state change itself, with no frame in between. Only the delivery of the
    // waiting push needs the frames below.
    EXPECT_TRUE(w.pushes.started());
    w.Frames();
    EXPECT_TRUE(service.IsAppOpenedFromNotification()) << "the push opened before the start arrives once it is up";
    ASSERT_EQ(w.clicks.size(), 1u);
    // The last argument marks the click as not local, the opposite of what the local service
    // reports.
    EXPECT_EQ(w.clicks[0], PushNotificationClickedAnalyticMessage("RetentionDayThree", "Come back", false));

    // A received push is not a tap; loading again starts nothing twice; the flag stays.
    w.pushes.Deliver(push);
    // Leaves Loaded and enters it again. A second start could deliver or report the same push
    // twice, which the unchanged click count rules out.
    w.analytics->state.SetValue(Core::ELoadingState::Loading);
    w.analytics->state.SetValue(Core::ELoadingState::Loaded);
    w.Frames();
    EXPECT_EQ(w.clicks.size(), 1u);
    EXPECT_TRUE(service.IsAppOpenedFromNotification());
    // A push with no content is still a tap and is reported, with the fallback type and an empty
    // title.
    w.pushes.Open(PushMessage{});
    w.Frames();
    ASSERT_EQ(w.clicks.size(), 2u);
    EXPECT_EQ(w.clicks[1], PushNotificationClickedAnalyticMessage("Unknown", "", false));
}

TEST(RemotePushNotifications, WithoutAnalyticsTheServiceStaysIdle) {
    World w;
    // With no analytics there is no loading state to wait for, so Initialize must accept the null
    // pointer and leave messaging off.
    RemotePushNotificationService service(w.pushes, nullptr, &w.broker);
    service.Initialize();
    w.Frames();
    EXPECT_FALSE(w.pushes.started());
    EXPECT_FALSE(service.IsAppOpenedFromNotification());
}
