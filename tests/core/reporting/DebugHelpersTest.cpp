/*
 * Tests the smaller helpers around reporting: change events of an options class, relaunching and
 * quitting, switching the event system, and the debug lines recorded by DebugExtension's drawing
 * calls. Small classes in the tests throw or keep a journal, which makes fallbacks and call order
 * visible. The relaunch platform and the default line list are static state, so their fixtures
 * clear them, while quitting and line expiry are observed through the fixture's own FrameLoop.
 */
#include "LogLines.h"

#include "platform/core/FrameLoop.h"
#include "platform/device/AppRelaunch.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "core/reporting/AppRelauncher.h"
#include "core/reporting/DebugExtension.h"
#include "core/reporting/DebugLineList.h"
#include "platform/render/OrthographicCamera.h"
#include "core/reporting/DebugOptionsBase.h"
#include "core/reporting/GlobalEventSystem.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orchardy::Scripts::Core;
using platform::Vector3;

namespace {

class CheatOptions : public DebugOptionsBase {
public:
    void SetCoins(int coins) {
        coins_ = coins;
        // The name given here is what both events deliver: one as a plain string, the other inside
        // the argument record.
        OnPropertyChanged("coins");
    }

private:
    int coins_ = 0;
};

TEST(DebugOptionsBaseTest, PlainEventFirstThenTheArgumentRecord) {
    CheatOptions options;
    options.SetCoins(1); // nobody listens: nothing to do, nothing breaks
    std::vector<std::string> seen;
    // The listener for the record subscribes first but is expected to be called second, so the
    // order cannot come from the order of subscription.
    auto a = options.PropertyChangedArgs().Subscribe([&](const PropertyChangedEventArgs& e) { seen.push_back("args:" + e.propertyName); });
    auto b = options.PropertyChanged().Subscribe([&](const std::string& name) { seen.push_back("plain:" + name); });
    options.SetCoins(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"plain:coins", "args:coins"}));
}

class ThrowingRelaunch : public platform::device::IAppRelaunch {
public:
    // Claims to be able to relaunch, so that the failure comes from the call itself and not from a
    // missing facility.
    bool canRelaunch() const override { return true; }
    void Relaunch() override { throw std::runtime_error("activity missing"); }
};

class AppRelauncherTest : public ::testing::Test {
protected:
    // The recording platform is built on this fixture's loop. The destructor body runs before the
    // members are destroyed, so the static pointer is dropped while the loop still exists.
    ~AppRelauncherTest() override { AppRelauncher::SetPlatform(nullptr); }
    platform::FrameLoop loop;
};

TEST_F(AppRelauncherTest, RelaunchesThroughThePlatformAndQuits) {
    auto recording = std::make_shared<platform::device::RecordingAppRelaunch>(loop);
    AppRelauncher::SetPlatform(recording);
    EXPECT_TRUE(AppRelauncher::canRelaunch());
    AppRelauncher::Relaunch();
    EXPECT_EQ(recording->relaunchCount(), 1);
    EXPECT_TRUE(loop.quitRequested());
}

TEST_F(AppRelauncherTest, WithoutAFacilityRelaunchIsOffAndOnlyQuits) {
    // No platform is set in this test, so it relies on the fixture's destructor having removed the
    // one an earlier test installed.
    EXPECT_FALSE(AppRelauncher::canRelaunch());
    LogLines log;
    AppRelauncher::Relaunch();
    EXPECT_TRUE(loop.quitRequested());
    ASSERT_FALSE(log.lines().empty());
    // Only the start of the line is checked; the reason after the colon is left open here.
    EXPECT_EQ(log.lines().back().second.rfind("[DeleteAccount] phoenix start failed, quitting instead: ", 0), 0u);
}

TEST_F(AppRelauncherTest, AFailingRelaunchIsLoggedAndStillQuits) {
    AppRelauncher::SetPlatform(std::make_shared<ThrowingRelaunch>());
    LogLines log;
    AppRelauncher::Relaunch();
    EXPECT_TRUE(loop.quitRequested());
    // The text after the colon is the what() of the exception thrown by ThrowingRelaunch. It must
    // not escape from Relaunch, or the quit would not be reached.
    EXPECT_EQ(log.lines().back().second, "[DeleteAccount] phoenix start failed, quitting instead: activity missing");
}

// Writes its enable changes into a shared journal.
class Switchable : public platform::scene::Component {
public:
    // The journal is borrowed, not owned, and must outlive the component, which writes to it at
    // each enable change.
    Switchable(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void OnEnable() override { journal_->push_back(name_ + " on"); }
    void OnDisable() override { journal_->push_back(name_ + " off"); }

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

class GlobalEventSystemTest : public ::testing::Test {
protected:
    GlobalEventSystemTest() {
        platform::scene::Node* node = scene.CreateNode("EventSystem");
        events = node->AddComponent<Switchable>(&journal, "events");
        module = node->AddComponent<Switchable>(&journal, "module");
        global = node->AddComponent<GlobalEventSystem>();
        // Adding the components may already have written "on" entries; the tests start from an
        // empty journal.
        journal.clear();
    }
    // Declared before the manager, so it is destroyed after it. Components switched off while the
    // scene is torn down can still write here.
    std::vector<std::string> journal;
    platform::FrameLoop loop;
    platform::scene::SceneManager manager{loop};
    // A reference into the manager, which must therefore be declared, and so built, above it.
    platform::scene::Scene& scene = manager.CreateScene("Base");
    Switchable* events = nullptr;
    Switchable* module = nullptr;
    GlobalEventSystem* global = nullptr;
};

TEST_F(GlobalEventSystemTest, OffStopsTheModuleFirstAndOnStartsTheEventSystemFirst) {
    global->SetReferences(events, module);
    global->SetActive(false, "InteractionBlocker");
    global->SetActive(true, "InteractionBlocker");
    // Switching on mirrors switching off, so the module is enabled only while the event system is.
    // Two parts in one journal make the order between them checkable.
    EXPECT_EQ(journal, (std::vector<std::string>{"module off", "events off", "events on", "module on"}));
}

TEST_F(GlobalEventSystemTest, MissingPartsAreSkipped) {
    global->SetReferences(events, nullptr);
    global->SetActive(false, "test");
    EXPECT_EQ(journal, std::vector<std::string>{"events off"});
    // The module sits on the same node, but only the parts handed to SetReferences are switched;
    // it is not looked up.
    EXPECT_TRUE(module->enabled());

    journal.clear();
    global->SetReferences(nullptr, module);
    global->SetActive(false, "test");
    // The two cases differ: without a module the event system is still switched, but without an
    // event system the call does nothing, even to the module it was given.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(module->enabled());
}

class DebugDrawTest : public ::testing::Test {
protected:
    // The default list is shared by the whole program, so it is cleared before the test and again
    // after it; leftover lines would spoil the counts.
    DebugDrawTest() { DebugLineList::Default().Clear(); }
    ~DebugDrawTest() override { DebugLineList::Default().Clear(); }
    const std::vector<DebugLine>& lines() const { return DebugLineList::Default().Lines(); }
    platform::FrameLoop loop;
};

float Distance(Vector3 a, Vector3 b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

TEST_F(DebugDrawTest, CircleIsSixteenClosedChordsInThePlaneAcrossTheNormal) {
    const Vector3 center{1, 2, 3};
    // Covers two axes, a normal of length 2, a negative and a diagonal one, and the zero vector,
    // which has no direction.
    const Vector3 normals[] = {{0, 0, 1}, {2, 0, 0}, {0, -1, 0}, {1, 1, 1}, {0, 0, 0}};
    for (const Vector3& n : normals) {
        DebugLineList::Default().Clear();
        DebugExtension::DrawCircle(center, n, 2, platform::Color::White());
        ASSERT_EQ(lines().size(), 16u);
        const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // The normal is scaled to length 1, so its length must not affect the circle. For the zero
        // vector the circle is expected in the plane across the z axis.
        const Vector3 unit = length > 0 ? Vector3{n.x / length, n.y / length, n.z / length} : Vector3{0, 0, 1};
        // Each start point must lie 2 from the centre, and its offset must have a dot product of 0
        // with the normal, which puts it in the plane. For i = 15, (15 + 1) % 16 = 0, so the last
        // chord has to end where the first begins.
        for (size_t i = 0; i < lines().size(); ++i) {
            const DebugLine& line = lines()[i];
            EXPECT_NEAR(Distance(line.from, center), 2, 1e-4);
            const Vector3 d{line.from.x - center.x, line.from.y - center.y, line.from.z - center.z};
            EXPECT_NEAR(d.x * unit.x + d.y * unit.y + d.z * unit.z, 0, 1e-4);
            EXPECT_NEAR(Distance(line.to, lines()[(i + 1) % 16].from), 0, 1e-4); // chords join up
        }
    }
}

TEST_F(DebugDrawTest, BoundsDrawTwelveAxisEdgesAndShapesClose) {
    // The second argument holds half sizes: {1, 2, 3} gives edges of length 2, 4 and 6, four along
    // each axis.
    DebugExtension::DrawBounds({0, 0, 0}, {1, 2, 3}, platform::Color::White());
    ASSERT_EQ(lines().size(), 12u);
    int perAxis[3] = {};
    for (const auto& l : lines()) {
        const float dx = std::abs(l.to.x - l.from.x), dy = std::abs(l.to.y - l.from.y), dz = std::abs(l.to.z - l.from.z);
        // Exact comparison works here because the corners are small whole numbers, which a float
        // holds without rounding.
        if (dx == 2 && dy == 0 && dz == 0) ++perAxis[0];
        if (dx == 0 && dy == 4 && dz == 0) ++perAxis[1];
        if (dx == 0 && dy == 0 && dz == 6) ++perAxis[2];
    }
    EXPECT_EQ(perAxis[0], 4);
    EXPECT_EQ(perAxis[1], 4);
    EXPECT_EQ(perAxis[2], 4);

    DebugLineList::Default().Clear();
    // A shape of one point is closed onto itself, which leaves a single line of length 0.
    DebugExtension::DrawShape({{5, 5, 0}}, platform::Color::White());
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(Distance(lines()[0].from, lines()[0].to), 0);

    DebugLineList::Default().Clear();
    // The rect is x 1, y 2, width 3, height 4, and its y becomes the world's z. The second line
    // starts at x = 1 + 3 = 4, the third at z = 2 + 4 = 6.
    DebugExtension::DrawRectOnPlaneY(platform::Rect{1, 2, 3, 4}, platform::Color::White());
    ASSERT_EQ(lines().size(), 4u);
    EXPECT_EQ(lines()[1].from.x, 4);
    EXPECT_EQ(lines()[2].from.z, 6);
    for (const auto& l : lines()) EXPECT_EQ(l.from.y, 0);
}

TEST_F(DebugDrawTest, ScreenShapesLandOnTheWorldPointsInFrontOfTheCamera) {
    platform::render::OrthographicCamera camera;
    camera.SetScreenSize({200, 100});
    camera.orthographicSize = 5; // 20 x 10 world units across the screen
    camera.position = {100, 0};
    DebugExtension::DrawScreenRectOnCamNearPlane(camera, platform::Rect{0, 0, 200, 100}, platform::Color::White());
    ASSERT_EQ(lines().size(), 4u);
    // The camera is at x 100 and half the width is 10, so the screen reaches from 90 to 110, and
    // from -5 to 5 in y. The first and third lines start at opposite corners.
    EXPECT_NEAR(lines()[0].from.x, 90, 1e-4);
    EXPECT_NEAR(lines()[0].from.y, -5, 1e-4);
    EXPECT_NEAR(lines()[2].from.x, 110, 1e-4);
    EXPECT_NEAR(lines()[2].from.y, 5, 1e-4);
    for (const auto& l : lines()) EXPECT_FLOAT_EQ(l.from.z, 0.001f);

    DebugLineList::Default().Clear();
    // The 42 given as z must have no effect: the point is placed at the near plane's depth.
    DebugExtension::DrawScreenPointOnCamNearPlane(camera, platform::Vector3{100, 50, 42}, 0.5f, platform::Color::White());
    ASSERT_EQ(lines().size(), 3u);
    EXPECT_NEAR(lines()[0].from.x, 99.5, 1e-4); // the screen centre is the camera position
    EXPECT_NEAR(lines()[0].from.y, 0, 1e-4);
    // A point is drawn as three lines, one per axis, each starting the given size before the
    // centre: 100 - 0.5 = 99.5 in x, 0.001 - 0.5 in z.
    EXPECT_NEAR(lines()[2].from.z, 0.001f - 0.5f, 1e-4);
}

TEST_F(DebugDrawTest, LinesExpireAfterTheirDuration) {
    DebugExtension::DrawPoint({0, 0, 0}, 1, platform::Color::White(), 0.5f);
    DebugExtension::DrawPoint({0, 0, 0}, 1, platform::Color::White());
    loop.Step(3, 0.1);
    DebugLineList::Default().RemoveExpired(loop.time());
    // At 0.3 s the three lines of the default duration are gone and the three lasting 0.5 s
    // remain; at 0.6 s those have expired too.
    EXPECT_EQ(lines().size(), 3u);
    loop.Step(3, 0.1);
    DebugLineList::Default().RemoveExpired(loop.time());
    EXPECT_TRUE(lines().empty());
}

} // namespace
