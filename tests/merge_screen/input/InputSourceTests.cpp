/*
 * Plays scripted mouse, finger and key frames through an input system and checks which gesture
 * streams OrchardyInput fires, in what order and with what values. A Source builds the world, puts
 * an input over it, hooks a Recorder to its streams and then switches the input on. A test queues
 * frames on the backend with chained calls, lets Run step the loop until the queue is empty, and
 * compares the recorded names and payloads. Drag and pinch state is also read through static calls
 * shared between inputs, so several tests check that it is cleared once the gesture ends.
 */
#include "InputWorld.h"

#include "merge_screen/input/DragDetector.h"
#include "merge_screen/input/GameInputActions.h"
#include "merge_screen/input/OrchardyInput.h"
#include "merge_screen/input/PinchDetector.h"

#include "platform/rx/CompositeDisposable.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace inputtest;
using Orchardy::Scripts::MergeScreen::BeginDragCtx;
using Orchardy::Scripts::MergeScreen::DragDetector;
using Orchardy::Scripts::MergeScreen::GameInputActions;
using Orchardy::Scripts::MergeScreen::OrchardyInput;
using Orchardy::Scripts::MergeScreen::PinchDetector;

// Everything one input reports, in order, as short lines.
struct Recorder {
    std::vector<std::string> events;
    std::vector<BeginDragCtx> begins;
    std::vector<Vector2> ends;
    std::vector<float> pinches;
    // As the last member it is destroyed first, before the vectors that the callbacks write to.
    rx::CompositeDisposable subs;

    explicit Recorder(OrchardyInput& in) {
        // Makes a callback that logs a fixed name. The inner lambda takes const auto&, so one
        // helper fits streams of different payload types and drops the payload. It keeps the bare
        // pointer, which works because the names are string literals, and it captures this, so a
        // Recorder must stay at its address while subscribed.
        const auto add = [this](const char* name) {
            return [this, name](const auto&) { events.emplace_back(name); };
        };
        in.onTouch().Subscribe(add("touch")).AddTo(subs);
        in.onSelect().Subscribe(add("select")).AddTo(subs);
        in.onHold().Subscribe(add("hold")).AddTo(subs);
        in.onTripleTap().Subscribe(add("triple")).AddTo(subs);
        in.onTouchDown().Subscribe(add("down")).AddTo(subs);
        in.onTouchUp().Subscribe(add("up")).AddTo(subs);
        in.onDragTouchDown().Subscribe(add("dragDown")).AddTo(subs);
        in.onDragTouchUp().Subscribe(add("dragUp")).AddTo(subs);
        in.onDeselect().Subscribe(add("deselect")).AddTo(subs);
        in.onUndo().Subscribe(add("undo")).AddTo(subs);
        in.onRedo().Subscribe(add("redo")).AddTo(subs);
        in.onBeginDrag()
            .Subscribe([this](const BeginDragCtx& ctx) {
                events.emplace_back("beginDrag");
                begins.push_back(ctx);
            })
            .AddTo(subs);
        in.onDragging().Subscribe(add("dragging")).AddTo(subs);
        in.onEndDrag()
            .Subscribe([this](const Vector2& p) {
                events.emplace_back("endDrag");
                ends.push_back(p);
            })
            .AddTo(subs);
        in.onBeginPinch().Subscribe(add("beginPinch")).AddTo(subs);
        in.onPinching()
            .Subscribe([this](const float& d) {
                events.emplace_back("pinching");
                pinches.push_back(d);
            })
            .AddTo(subs);
        in.onEndPinch().Subscribe(add("endPinch")).AddTo(subs);
    }
    // Counts exact matches; the comparison adds 0 or 1. Tests use it where the number of reports
    // matters but the order does not.
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& e : events) n += e == name;
        return n;
    }
};

// An input switched on over the test world.
struct Source : InputWorld {
    // The order of these two members matters: the input needs the world's input system from the
    // base class, and the recorder subscribes to the finished input. On destruction the recorder
    // goes first.
    OrchardyInput in{input};
    Recorder rec{in};
    // Switching on comes after the recorder has subscribed, so whatever the input reports from its
    // first active frame is recorded.
    Source() { in.SetActive(true, "test"); }
};

// A point well above the panel, which covers y from 0 to 200, so a press here is not over the
// interface.
constexpr Vector2 kField{540, 1000};

TEST(GameInputActions, TheShippedAssetHoldsTheMergeScreenMapAndAMissingActionAbortsConstruction) {
    InputWorld w;
    GameInputActions actions(w.input);
    EXPECT_EQ(actions.name(), "MainInputActions");
    EXPECT_EQ(actions.version(), 1);
    EXPECT_EQ(actions.asset().name(), "MergeScreen");
    EXPECT_EQ(actions.asset().actions().size(), 11u);
    EXPECT_EQ(actions.MergeScreen().TripleTap->interaction().tapCount, 3);
    EXPECT_FLOAT_EQ(actions.MergeScreen().TripleTap->interaction().tapDelay, 0.5f);

    // The map has the right name but holds Select alone, so the lookup of the other actions must
    // fail. The two cases below it fail earlier: one has no map, the other does not parse as JSON.
    const std::string noRedo = R"({"name":"MainInputActions","version":1,"maps":[{"name":"MergeScreen","actions":[
        {"name":"Select","type":"Button","bindings":[]}]}]})";
    EXPECT_THROW(GameInputActions(w.input, noRedo), std::runtime_error);
    EXPECT_THROW(GameInputActions(w.input, R"({"name":"MainInputActions","version":1,"maps":[]})"), std::runtime_error);
    EXPECT_THROW(GameInputActions(w.input, "not json"), std::runtime_error);
}

TEST(OrchardyInput, ATapTouchesAndSelectsAndTheTouchStreamsComeAtTheFramesEnd) {
    Source s;
    s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame().Release().NextFrame();
    s.Run();
    // The whole list is compared, so the order inside a frame counts too. The press gives touch
    // before down and dragDown, and the release gives select before up and dragUp.
    EXPECT_EQ(s.rec.events, (std::vector<std::string>{"touch", "down", "dragDown", "select", "up", "dragUp"}));
}

TEST(OrchardyInput, ADragBeginsAtTwentyPixelsFromTheTouchDownAndItsReleaseIsNoSelect) {
    {
        // A block of its own gives each case a fresh world and recorder.
        Source s;
        s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame();
        // The pointer gets 10 and then 19 pixels away from the touch-down, one short of the
        // threshold of 20.
        s.backend.MoveTo({kField.x + 10, kField.y}).NextFrame().MoveTo({kField.x + 19, kField.y}).NextFrame().Release().NextFrame();
        s.Run();
        EXPECT_EQ(s.rec.Count("beginDrag"), 0);
        // Short of the threshold the release is a tap.
        EXPECT_EQ(s.rec.Count("select"), 1);
    }
    {
        Source s;
        s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame();
        // Exactly 20 pixels is enough. The distance is taken from the touch-down and not from the
        // frame before: neither step of 10 would reach the threshold alone.
        s.backend.MoveTo({kField.x + 10, kField.y}).NextFrame().MoveTo({kField.x + 20, kField.y}).NextFrame();
        // A frame without movement reports nothing.
        s.backend.NextFrame().MoveTo({kField.x + 50, kField.y}).NextFrame().Release().NextFrame();
        s.Run();
        ASSERT_EQ(s.rec.begins.size(), 1u);
        EXPECT_EQ(s.rec.begins[0].startPos.x, kField.x);
        EXPECT_EQ(s.rec.begins[0].currentPos.x, kField.x + 20);
        // Of the three frames after the threshold step, one is still and one releases, so the move
        // to +50 gives the single dragging event. The frame that begins the drag reports no
        // dragging of its own.
        EXPECT_EQ(s.rec.Count("dragging"), 1);
        ASSERT_EQ(s.rec.ends.size(), 1u);
        EXPECT_EQ(s.rec.ends[0].x, kField.x + 50);
        EXPECT_EQ(s.rec.Count("select"), 0);
        EXPECT_FALSE(DragDetector::isAnyDragging());
    }
}

// The drag detector's touch-down point doubles as its "no touch yet" marker.
TEST(OrchardyInput, ATouchDownAtTheScreenOriginCountsAsNoTouch) {
    Source s;
    // The origin lies under the panel at the bottom of the screen. With the panel off, the
    // interface cannot be what stops the drag, and the touch-down still reports its one down
    // event.
    s.panel->SetActive(false);
    s.backend.MoveTo({0, 0}).NextFrame().PressAt({0, 0}).NextFrame().MoveTo({50, 0}).NextFrame().MoveTo({90, 0}).NextFrame();
    s.backend.Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("down"), 1);
    EXPECT_EQ(s.rec.Count("beginDrag"), 0);
}

TEST(OrchardyInput, AHeldPressHoldsOnceUnlessADragRuns) {
    {
        // The press stays down and unmoved for 40 frames. The count must be exactly one, so a hold
        // must not repeat while the button remains down.
        Source s;
        s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame(40).Release().NextFrame();
        s.Run();
        EXPECT_EQ(s.rec.Count("hold"), 1);
    }
    {
        Source s;
        // The move of 40 pixels passes the drag threshold early, before the long wait, so the drag
        // is already running by the time the hold would be due.
        s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame().MoveTo({kField.x, kField.y + 40}).NextFrame(40);
        s.backend.Release().NextFrame();
        s.Run();
        EXPECT_EQ(s.rec.Count("beginDrag"), 1);
        EXPECT_EQ(s.rec.Count("hold"), 0);
    }
}

TEST(OrchardyInput, AHoldThatStartedOverTheInterfaceNeverHolds) {
    Source s;
    const Vector2 panel{540, 100};
    // The pointer leaves the panel by moving to y 230, above its edge at 200, and waits there.
    // Where the press began decides: the later position over the field earns neither a hold nor a
    // drag, although it moved 130 pixels.
    s.backend.MoveTo(panel).NextFrame().PressAt(panel).NextFrame().MoveTo({540, 230}).NextFrame(40).Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("hold"), 0);
    EXPECT_EQ(s.rec.Count("beginDrag"), 0);
}

TEST(OrchardyInput, ThreeQuickTapsMakeOneTripleTapAndSlowOnesNone) {
    // Each tap is pressed for one frame and then released for gapFrames, so the gap alone
    // separates the quick run from the slow one.
    const auto taps = [](Source& s, int gapFrames) {
        s.backend.MoveTo(kField).NextFrame();
        for (int i = 0; i < 3; ++i) s.backend.PressAt(kField).NextFrame().Release().NextFrame(gapFrames);
        s.Run();
    };
    Source quick;
    taps(quick, 3);
    EXPECT_EQ(quick.rec.Count("triple"), 1);
    // A triple tap does not swallow its taps: each of the three still selects.
    EXPECT_EQ(quick.rec.Count("select"), 3);
    Source slow;
    taps(slow, 40);
    EXPECT_EQ(slow.rec.Count("triple"), 0);
}

TEST(OrchardyInput, KeysDeselectUndoAndRedo) {
    Source s;
    s.backend.KeyDown(platform::input::Key::Escape).NextFrame().KeyUp(platform::input::Key::Escape).NextFrame();
    s.backend.KeyDown(platform::input::Key::LeftArrow).NextFrame().KeyUp(platform::input::Key::LeftArrow).NextFrame();
    s.backend.KeyDown(platform::input::Key::RightArrow).NextFrame().KeyUp(platform::input::Key::RightArrow).NextFrame();
    s.Run();
    // Each key is pressed and released, and the list has one entry per key, so a key's release
    // reports nothing.
    EXPECT_EQ(s.rec.events, (std::vector<std::string>{"deselect", "undo", "redo"}));
}

TEST(OrchardyInput, ATouchDownOverTheInterfaceIsDroppedUnlessDragsMayStartThere) {
    constexpr Vector2 kPanel{540, 100};
    {
        Source s;
        s.backend.MoveTo(kPanel).NextFrame().PressAt(kPanel).NextFrame().Release().NextFrame();
        s.Run();
        // Only the release reaches the drag detector's stream.
        EXPECT_EQ(s.rec.events, (std::vector<std::string>{"dragUp"}));
    }
    {
        Source s;
        // This flag opens the drag detector's stream alone. Touch and down stay blocked over the
        // panel, while dragDown passes and a move of 300 pixels begins a drag.
        s.in.isDragThroughUi = true;
        s.backend.MoveTo(kPanel).NextFrame().PressAt(kPanel).NextFrame().MoveTo({kPanel.x, kPanel.y + 300}).NextFrame();
        s.backend.Release().NextFrame();
        s.Run();
        EXPECT_EQ(s.rec.Count("touch"), 0);
        EXPECT_EQ(s.rec.Count("down"), 0);
        EXPECT_EQ(s.rec.Count("dragDown"), 1);
        EXPECT_EQ(s.rec.Count("beginDrag"), 1);
        EXPECT_EQ(s.rec.Count("endDrag"), 1);
    }
}

// A press on the field slid onto the interface and released there, short of
// a drag: the release must still let go of the contact, or the mouse moved
// later with no button held would start a drag.
TEST(OrchardyInput, AReleaseOverTheInterfaceLetsGoOfTheContact) {
    Source s;
    // Ten pixels above the panel's edge at y 200. The slide to 195 crosses the edge but covers 15
    // pixels, below the drag threshold.
    const Vector2 start{540, 210};
    s.backend.MoveTo(start).NextFrame().PressAt(start).NextFrame().MoveTo({540, 195}).NextFrame().Release().NextFrame();
    // These moves come with no button held and lie 490 and 690 pixels from the old touch-down, so
    // a contact that was still remembered would begin a drag here.
    s.backend.MoveTo({540, 700}).NextFrame().MoveTo({540, 900}).NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("beginDrag"), 0);
    EXPECT_EQ(s.rec.Count("dragUp"), 1);
    EXPECT_FALSE(DragDetector::isAnyDragging());
}

TEST(OrchardyInput, ThePassThroughTagLetsTapsThroughTheInterface) {
    constexpr Vector2 kPanel{540, 100};
    Source s;
    s.panel->setTag("InteractThroughUi");
    // The panel's tag and the input's tag must match. The input's setting stays as it is for the
    // second half, where the panel's tag alone changes and blocks the press again.
    s.in.canInteractThroughUiTag = "InteractThroughUi";
    s.backend.MoveTo(kPanel).NextFrame().PressAt(kPanel).NextFrame().Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.events, (std::vector<std::string>{"touch", "down", "dragDown", "select", "up", "dragUp"}));

    // Another tag on the panel keeps it blocking.
    s.rec.events.clear();
    s.panel->setTag("Untagged");
    // No MoveTo is needed, since PressAt names the position itself.
    s.backend.PressAt(kPanel).NextFrame().Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.events, (std::vector<std::string>{"dragUp"}));
}

TEST(OrchardyInput, WhileOneInputDragsNoInputTaps) {
    Source s;
    // A second input over the same input system sees the same presses as the first. It shares the
    // gesturing state through the static isGesturing.
    OrchardyInput other(s.input);
    Recorder otherRec(other);
    other.SetActive(true, "test");
    // A press held still is no tap for anyone while the first input drags.
    s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame().MoveTo({kField.x + 30, kField.y}).NextFrame();
    s.Run();
    // Switching the second input off while the button is down leaves the first one's drag running,
    // so the shared state must still say gesturing. It is switched on again before the release so
    // that it has the chance to select, and must not take it.
    other.SetActive(false, "test");
    EXPECT_TRUE(OrchardyInput::isGesturing());
    other.SetActive(true, "test");
    s.backend.Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("select"), 0);
    EXPECT_EQ(otherRec.Count("select"), 0);
    EXPECT_FALSE(OrchardyInput::isGesturing());
}

TEST(OrchardyInput, SwitchingIsIdempotentAndAnInactiveInputReportsNothing) {
    Source s;
    s.in.SetActive(true, "again");
    EXPECT_TRUE(s.in.isActivated().Value());
    s.in.SetActive(false, "off");
    // Repeated calls do not add up: after two switches on and two off, one further switch on is
    // enough for the tap below to select.
    s.in.SetActive(false, "off again");
    EXPECT_FALSE(s.in.isActivated().Value());
    s.backend.MoveTo(kField).NextFrame().PressAt(kField).NextFrame().Release().NextFrame();
    s.Run();
    EXPECT_TRUE(s.rec.events.empty());
    s.in.SetActive(true, "on");
    s.backend.PressAt(kField).NextFrame().Release().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("select"), 1);
}

TEST(OrchardyInput, ASecondFingerEndsADragOnlyWithThePinchDetector) {
    // Finger 1 begins a drag by moving 40 pixels, then finger 2 lands 300 pixels to its left and
    // finger 1 moves on. No finger is lifted, so an endDrag can come only from the second finger's
    // arrival.
    const auto drag = [](Source& s) {
        s.backend.FingerDown(1, kField).NextFrame().FingerMove(1, {kField.x + 40, kField.y}).NextFrame();
        s.backend.FingerDown(2, {kField.x - 300, kField.y}).NextFrame().FingerMove(1, {kField.x + 80, kField.y}).NextFrame();
        s.Run();
    };
    {
        Source s;
        drag(s);
        EXPECT_EQ(s.rec.Count("beginDrag"), 1);
        EXPECT_EQ(s.rec.Count("endDrag"), 0);
        EXPECT_EQ(s.rec.Count("beginPinch"), 0);
    }
    {
        Source s;
        s.in.ActivatePinchDetector();
        drag(s);
        ASSERT_EQ(s.rec.ends.size(), 1u);
        // A drag cut short by a second finger ends at (0, 0) and not at the finger's position, so
        // handlers of onEndDrag cannot read this point as a drop location.
        EXPECT_EQ(s.rec.ends[0].x, 0);
        EXPECT_EQ(s.rec.ends[0].y, 0);
        EXPECT_TRUE(PinchDetector::isAnyPinching());
    }
}

TEST(OrchardyInput, TwoFingersSpreadingPinchFromTheSecondTouchDown) {
    Source s;
    s.in.ActivatePinchDetector();
    s.backend.FingerDown(1, {400, 1000}).NextFrame().FingerDown(2, {600, 1000}).NextFrame();
    s.Run();
    // A second finger held counts as pinching before any pinch began.
    EXPECT_TRUE(PinchDetector::isAnyPinching());
    EXPECT_EQ(s.rec.Count("beginPinch"), 0);
    // The gap between the fingers goes from 200 to 210 and then to 230 pixels. The one value
    // reported is the last step, 230 - 210 = 20; the first step of 10 gives no value, and the
    // still frame after it adds none.
    s.backend.FingerMove(2, {610, 1000}).NextFrame().FingerMove(2, {630, 1000}).NextFrame().NextFrame();
    s.backend.FingerUp(2).NextFrame().NextFrame();
    s.Run();
    EXPECT_EQ(s.rec.Count("beginPinch"), 1);
    ASSERT_EQ(s.rec.pinches.size(), 1u);
    EXPECT_FLOAT_EQ(s.rec.pinches[0], 20);
    EXPECT_EQ(s.rec.Count("endPinch"), 1);
    EXPECT_FALSE(PinchDetector::isAnyPinching());
}

} // namespace
