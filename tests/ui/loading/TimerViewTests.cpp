/*
 * Checks how the timer view binds to a countdown, turns the time left into text and lets go of it
 * again. Setup decides at once whether the view is visible and empties the label, but subscribes
 * only on the next frame, so tests step the world once before reading the text. From then on each
 * change of the fake timer's value reaches the label directly. Whether the view has let go is read
 * from the timer's side, by asking if its value still has observers.
 */
#include "ViewWorld.h"

#include "core/time/IReadOnlyTimer.h"
#include "core/time/TimeConverter.h"
#include "ui/widgets/TimerView.h"

#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/ui/Text.h"

#include <chrono>
#include <map>

namespace {

using namespace loadingtest;
using namespace std::chrono_literals;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Core::IReadOnlyTimer;
using Orchardy::Scripts::Core::TimeConverter;
using Orchardy::Scripts::Core::TimerView;
using Orchardy::Scripts::Core::TimeSpan;

// A countdown the test moves by hand.
class FakeTimer : public IReadOnlyTimer {
public:
    // Hands out a reference to the member itself, so SetValue on left reaches the view's
    // subscription and HasObservers shows whether one exists.
    const rx::IReadOnlyReactiveProperty<TimeSpan>& leftTimeRx() const override { return left; }
    DateTime startTime() const override { return {}; }
    DateTime endTime() const override { return {}; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunningRx() const override { return running; }
    rx::Observable<rx::Unit> onTimerStartRx() const override { return started.AsObservable(); }
    rx::Observable<rx::Unit> onTimerEndRx() const override { return ended.AsObservable(); }
    void Dispose() override {}
    bool IsDisposed() const override { return false; }

    rx::ReactiveProperty<TimeSpan> left{TimeSpan::zero()};
    rx::ReactiveProperty<bool> running{false};
    rx::Subject<rx::Unit> started;
    rx::Subject<rx::Unit> ended;
};

class TimerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lookup reads units at the moment of each call, so a test can swap the unit names
        // after SetUp. An unknown key makes at() throw instead of showing blank text.
        TimeConverter::SetLookup([this](std::string_view key) { return units.at(std::string(key)); });
        root = world.Spawn("widgets/TimerView");
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<TimerView>();
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->label(), nullptr);
        timer.left.SetValue(5min + 7s);
        timer.running.SetValue(true);
    }
    // The lookup captures the fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override { TimeConverter::SetLookup({}); }

    std::string shown() const { return view->label()->text(); }

    std::map<std::string, std::string> units{{"timer.d", "d"}, {"timer.h", "h"}, {"timer.m", "m"}, {"timer.s", "s"}};
    ViewWorld world;
    FakeTimer timer;
    platform::scene::Node* root = nullptr;
    TimerView* view = nullptr;
};

TEST_F(TimerViewTest, ShowsTheTimeLeftFromTheNextFrame) {
    view->label()->setText("stale");
    view->Setup(timer);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(shown(), "") << "set-up clears the label until the timer is read";

    world.Step(1);
    EXPECT_EQ(shown(), "5:07");
    // No step is needed here: once subscribed, the view follows the value at once.
    timer.left.SetValue(5min + 6s);
    EXPECT_EQ(shown(), "5:06");
}

TEST_F(TimerViewTest, ShowsTheUnitsOfTheLanguage) {
    units = {{"timer.d", "д"}, {"timer.h", "ч"}, {"timer.m", "м"}, {"timer.s", "с"}};
    // 26 hours and 5 minutes are 1 day, 2 hours and 5 minutes; the text keeps the days and hours
    // and drops the minutes. Shorter times such as 5:07 are shown without unit names.
    timer.left.SetValue(26h + 5min);
    view->Setup(timer);
    world.Step(1);
    EXPECT_EQ(shown(), "1д 2ч");
}

TEST_F(TimerViewTest, StopsUpdatingOnceItsCollectorIsCleared) {
    view->Setup(timer);
    world.Step(1);
    ASSERT_TRUE(timer.left.HasObservers());

    view->collector().Clear();
    EXPECT_FALSE(timer.left.HasObservers());
    timer.left.SetValue(1min);
    EXPECT_EQ(shown(), "5:07");
}

TEST_F(TimerViewTest, AClearBeforeTheFirstFrameMeansItNeverSubscribes) {
    view->Setup(timer);
    // At this point the subscription is still waiting for its frame, so clearing the collector has
    // to cancel the wait as well. Two steps leave time for a late subscription to show itself.
    view->collector().Clear();
    world.Step(2);
    EXPECT_FALSE(timer.left.HasObservers());
    EXPECT_EQ(shown(), "");
}

TEST_F(TimerViewTest, ASecondSetupLeavesTheFirstTimerAlone) {
    FakeTimer other;
    other.left.SetValue(42s);
    other.running.SetValue(true);
    view->Setup(timer);
    world.Step(1);
    view->Setup(other);
    world.Step(1);
    EXPECT_FALSE(timer.left.HasObservers());
    EXPECT_EQ(shown(), "0:42");
    // A change on the replaced timer must not reach the label, which keeps the 42 seconds of the
    // second one.
    timer.left.SetValue(3s);
    EXPECT_EQ(shown(), "0:42");
}

TEST_F(TimerViewTest, AStoppedTimerIsHiddenUntilSetUpAgain) {
    timer.running.SetValue(false);
    view->Setup(timer);
    world.Step(1);
    EXPECT_FALSE(root->activeSelf());

    // The timer starts running again and its value changes, yet neither brings the view back; only
    // another Setup reads the running state anew.
    timer.running.SetValue(true);
    timer.left.SetValue(1min);
    world.Step(1);
    EXPECT_FALSE(root->activeSelf()) << "showing is decided at set-up only";

    view->Setup(timer);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(TimerViewTest, FormatAndConvertorShapeTheText) {
    // The convertor's result takes the place of {0}: 5 minutes 7 seconds are 5 * 60 + 7 = 307
    // seconds.
    view->SetFormat("Ends in {0}");
    view->SetConvertor([](TimeSpan left) {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(left).count());
    });
    view->Setup(timer);
    world.Step(1);
    EXPECT_EQ(shown(), "Ends in 307");

    view->SetConvertor({});
    // The new value makes the text be built again, now with the default convertor but still with
    // the format set earlier.
    timer.left.SetValue(2min);
    EXPECT_EQ(shown(), "Ends in 2:00") << "an empty convertor brings the default back";
}

TEST_F(TimerViewTest, DestroyingTheViewEndsTheBinding) {
    view->Setup(timer);
    // Destroyed before any frame has passed, so the pending subscription must not outlive the view
    // any more than a finished one would.
    platform::scene::Object::Destroy(root);
    world.Step(2);
    EXPECT_FALSE(timer.left.HasObservers());
}

} // namespace
