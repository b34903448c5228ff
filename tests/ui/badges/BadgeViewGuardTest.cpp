/*
 * Tests how BadgeView fences off failing code: a handler wrapped by Guard, or an action run
 * through RunGuarded, that throws stops its own badge, writes one report and, for a managed badge,
 * calls back to its owner. The badges sit directly on scene nodes, without holder views or loads,
 * and the tests push stream values by hand. SetupManaged ties a badge to a registration, while
 * Setup leaves it standalone, and the report names the badge accordingly. Badges of one GuardWorld
 * share its two streams, so a test can see whether one failure disturbs a neighbour.
 */
#include "BadgeWorld.h"

#include "platform/task/OperationCanceledException.h"
#include "support/LogLines.h"

namespace badgetest {
namespace {

using testsupport::LogLinesWith;

// A badge with a timer stream and a click stream, the way feature badges subscribe.
class TimerBadge : public BadgeView {
public:
    // Not owned: both pointers lead to streams of the GuardWorld and must be set before set-up,
    // because SetupBadge uses them without a check.
    rx::Subject<int>* timer = nullptr;
    rx::Subject<rx::Unit>* clicks = nullptr;
    std::vector<int> ticks;
    int clickCount = 0;
    // The tests push positive ticks, so -1 means no failure.
    int failOnTick = -1;

protected:
    void SetupBadge() override {
        timer->Subscribe(Guard<int>([this](const int& t) {
                  // Throws before the tick is recorded, so a failing tick never appears in ticks.
                  if (t == failOnTick) throw std::runtime_error("timer text missing");
                  ticks.push_back(t);
              }, "timer"))
            .AddTo(collector());
        // Guarded separately from the timer, yet a failure in either handler stops the whole
        // badge: after a failed tick no click is counted.
        clicks->Subscribe(Guard<rx::Unit>([this](const rx::Unit&) { ++clickCount; }, "click")).AddTo(collector());
    }
};

struct GuardWorld : BadgeWorld {
    rx::Subject<int> timer;
    rx::Subject<rx::Unit> clicks;
    bool holderToldOfFailure = false;

    TimerBadge* AddBadge(const char* name, bool registered) {
        platform::scene::Node* node = scene->CreateNode(name);
        auto* badge = node->AddComponent<TimerBadge>();
        // The streams have to be in place between AddComponent and the set-up below, which
        // subscribes to them.
        badge->timer = &timer;
        badge->clicks = &clicks;
        if (registered) {
            // The registration supplies the area and address seen in reports, such as
            // TowerLeft/CoinCrazeBadge.
            auto registration = std::make_shared<BadgeRegistration>(name, Holder::TowerLeft, std::make_shared<int>(0), 1);
            EXPECT_TRUE(badge->SetupManaged(registration, [this] { holderToldOfFailure = true; }));
        } else {
            badge->Setup();
        }
        return badge;
    }
};

TEST(BadgeViewGuardTest, AHandlerThatThrowsStopsItsBadgeWithOneReport) {
    GuardWorld world;
    TimerBadge* badge = world.AddBadge("CoinCrazeBadge", true);
    TimerBadge* neighbour = world.AddBadge("VitrageBadge", true);
    badge->failOnTick = 3;
    // The badge records 1 and 2, throws on 3, and ignores 4 and 5 although the stream goes on for
    // its neighbour.
    for (int t : {1, 2, 3, 4, 5}) world.timer.OnNext(t);
    world.clicks.OnNext({});

    EXPECT_EQ(badge->ticks, (std::vector<int>{1, 2}));
    EXPECT_EQ(badge->clickCount, 0) << "a stopped badge ignores every later value";
    EXPECT_TRUE(badge->hasFailed());
    EXPECT_FALSE(badge->node().activeSelf());
    EXPECT_TRUE(badge->cancellationToken().IsCancellationRequested());
    EXPECT_TRUE(world.holderToldOfFailure);
    EXPECT_EQ(LogLinesWith("Badge TowerLeft/CoinCrazeBadge failed during timer: timer text missing"), 1);
    EXPECT_EQ(LogLinesWith("failed during"), 1);
    EXPECT_EQ(neighbour->ticks, (std::vector<int>{1, 2, 3, 4, 5})) << "other badges go on";
    EXPECT_EQ(neighbour->clickCount, 1);
}

TEST(BadgeViewGuardTest, ADisposedBadgeRunsNothingAndReportsNothing) {
    GuardWorld world;
    TimerBadge* badge = world.AddBadge("SeasonPassBadge", true);
    // This handler is held by the test and not by a subscription, so calling it after Dispose
    // tests the wrapper's own check and not merely the end of a subscription.
    auto handler = badge->Guard<int>([badge](const int& t) { badge->ticks.push_back(t); }, "timer");
    badge->Dispose();
    handler(1);
    world.timer.OnNext(2);
    EXPECT_TRUE(badge->ticks.empty());
    EXPECT_TRUE(badge->isDisposed());
    EXPECT_FALSE(badge->hasFailed());
    EXPECT_FALSE(world.holderToldOfFailure);
    EXPECT_EQ(LogLinesWith("failed during"), 0);

    // The lambda inside the handler holds a raw pointer that dangles from here on, so the wrapper
    // must refuse the call without touching the badge.
    platform::scene::Object::DestroyImmediate(&badge->node());
    EXPECT_NO_THROW(handler(3)) << "a guarded handler outlives its badge safely";
}

TEST(BadgeViewGuardTest, CancellationsAreQuietOnlyOnceTheBadgeWasCancelled) {
    GuardWorld world;
    TimerBadge* live = world.AddBadge("StarlightCupBadge", false);
    TimerBadge* other = world.AddBadge("BlackFridayBadge", false);
    bool stoppedLate = false;
    live->RunGuarded([] { throw task::OperationCanceledException(); }, "timer");
    EXPECT_TRUE(live->hasFailed()) << "a cancellation while live is a failure";
    // Without a registration the report says standalone and the type name instead of area and
    // address.
    EXPECT_EQ(LogLinesWith("Badge standalone/TimerBadge failed during timer"), 1);

    // Stop is an orderly end: later actions are skipped, and the count below stays at the one
    // report made by the other badge.
    other->Stop("cleanup");
    other->RunGuarded([&] { stoppedLate = true; }, "timer");
    EXPECT_FALSE(stoppedLate);
    EXPECT_EQ(LogLinesWith("failed during"), 1);
}

TEST(BadgeViewGuardTest, SetupManagedBindsOnceAndGuardNeedsAnAction) {
    GuardWorld world;
    platform::scene::Node* node = world.scene->CreateNode("Probe");
    auto* badge = node->AddComponent<ProbeBadge>();
    auto first = std::make_shared<BadgeRegistration>("A", Holder::MainQuestOrder, std::make_shared<int>(0), 1);
    auto second = std::make_shared<BadgeRegistration>("B", Holder::MainQuestOrder, std::make_shared<int>(0), 1);
    EXPECT_TRUE(badge->SetupManaged(first, [] {}));
    // Binding again to the same registration succeeds without a second set-up, which the counter
    // confirms. Another registration is refused even though the badge is already running.
    EXPECT_TRUE(badge->SetupManaged(first, [] {}));
    EXPECT_EQ(badge->setups, 1);
    EXPECT_THROW(badge->SetupManaged(second, [] {}), std::logic_error);
    EXPECT_THROW(badge->SetupManaged(nullptr, [] {}), std::invalid_argument);
    EXPECT_THROW(badge->Guard<int>(nullptr, "timer"), std::invalid_argument);
}

} // namespace
} // namespace badgetest
