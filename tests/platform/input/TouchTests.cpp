/*
 * Plays scripted mouse, finger, key and wheel input through the input system and checks the
 * touches reported in each frame. Tests queue a script in which NextFrame closes a frame, then
 * call Frames to advance and look at the state it leaves. A check therefore belongs to the Frames
 * call just above it, and adding or removing a NextFrame shifts the checks after it. The later
 * tests cover the second finger made from a mouse drag or the wheel while a modifier key is held.
 */
#include "InputHarness.h"

using namespace platform;
using namespace platform::input;

class TouchTest : public InputHarness {
protected:
    // Phases come in the order of the touch list, so comparing the whole vector also checks how
    // many touches there are and which comes first.
    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : input.touches()) out.push_back(t.phase);
        return out;
    }
    // The -1 for fewer than two touches can't equal a real distance, so a missing finger fails the
    // comparison instead of passing as a spread of zero.
    float Spread() const {
        const auto t = input.touches();
        return t.size() >= 2 ? Vector2::Distance(t[0].position, t[1].position) : -1.0f;
    }
};

TEST_F(TouchTest, MouseIsOneTouchThroughAllPhases) {
    script.PressAt({100, 100}).NextFrame().NextFrame().MoveTo({130, 140}).NextFrame().Release().NextFrame();
    Frames();
    ASSERT_EQ(input.touches().size(), 1u);
    const int id = input.touches()[0].id;
    EXPECT_EQ(input.touches()[0].source, TouchSource::Mouse);
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Began});
    Frames();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Stationary});
    Frames();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Moved});
    // The delta covers this frame's movement, (130, 140) - (100, 100), while the start position
    // stays at the press.
    EXPECT_EQ(input.touches()[0].delta, (Vector2{30, 40}));
    EXPECT_EQ(input.touches()[0].startPosition, (Vector2{100, 100}));
    Frames();
    // A touch stays listed for the frame in which it ends and is gone one frame later, so readers
    // get one chance to see Ended.
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Ended});
    Frames();
    EXPECT_TRUE(input.touches().empty());

    script.PressAt({1, 1}).NextFrame();
    Frames();
    EXPECT_NE(input.touches()[0].id, id); // a new press is a new touch
}

TEST_F(TouchTest, FingersKeepTheirIdsAndFocusLossCancelsThem) {
    // The numbers 11 and 12 are the device's finger ids; the checks below compare only the ids the
    // input system hands out.
    script.FingerDown(11, {10, 10}).FingerDown(12, {200, 10}).NextFrame();
    script.FingerMove(12, {220, 10}).NextFrame();
    // The second NextFrame is an empty frame, in which the ended finger has left the list and the
    // other remains.
    script.FingerUp(11).NextFrame().NextFrame();
    script.LoseFocus().NextFrame();
    Frames();
    ASSERT_EQ(input.touches().size(), 2u);
    const int first = input.touches()[0].id, second = input.touches()[1].id;
    EXPECT_NE(first, second);
    EXPECT_EQ(input.pointerEvents().size(), 2u);
    Frames();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Moved}));
    Frames();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended, TouchPhase::Stationary}));
    Frames();
    ASSERT_EQ(input.touches().size(), 1u);
    // The surviving finger moves to the front of the list but keeps its id, so a touch must be
    // followed by id and not by index.
    EXPECT_EQ(input.touches()[0].id, second);
    EXPECT_EQ(input.touches()[0].position, (Vector2{220, 10}));
    Frames();
    EXPECT_EQ(Phases(), std::vector{TouchPhase::Canceled});
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].type, PointerEvent::Type::Cancel);
    // Pointer events carry the same id as the touch, which lets the cancel be matched to the
    // finger still down.
    EXPECT_EQ(input.pointerEvents()[0].pointerId, second);
}

// The mirrored point is twice the press point minus the pointer: with the press at 400 and the
// pointer at 410 it is 390, a spread of 20. At 430 the spread is 60, and back at 420 it is 40.
TEST_F(TouchTest, CtrlDragAddsAFingerMirroredAroundThePressPoint) {
    script.KeyDown(Key::LeftCtrl).PressAt({400, 300}).NextFrame();
    script.MoveTo({410, 300}).NextFrame();
    script.MoveTo({430, 300}).NextFrame();
    script.MoveTo({420, 300}).NextFrame();
    script.KeyUp(Key::LeftCtrl).NextFrame();
    Frames();
    EXPECT_EQ(input.touches().size(), 1u); // nothing to mirror yet
    Frames();
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[1].source, TouchSource::Emulated);
    EXPECT_EQ(input.touches()[1].position, (Vector2{390, 300}));
    EXPECT_FLOAT_EQ(Spread(), 20);
    Frames();
    EXPECT_FLOAT_EQ(Spread(), 60);
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::Moved);
    Frames();
    EXPECT_FLOAT_EQ(Spread(), 40);
    Frames();
    // Letting go of the modifier ends only the made-up finger; the mouse button is still down, so
    // its touch goes on.
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Stationary, TouchPhase::Ended}));
    // The made-up finger never reaches the interface's pointer events.
    for (const PointerEvent& e : input.pointerEvents()) EXPECT_EQ(e.pointerId, PointerEvent::kMouse);
}

TEST_F(TouchTest, CtrlWheelSpreadsTwoFingersAroundThePointer) {
    script.MoveTo({400, 300}).KeyDown(Key::RightCtrl).Scroll({0, 1}).NextFrame();
    script.Scroll({0, 1}).Scroll({0, 1}).NextFrame();
    script.Scroll({0, -30}).NextFrame();
    script.KeyUp(Key::RightCtrl).NextFrame();
    Frames();
    ASSERT_EQ(input.touches().size(), 2u);
    // The first notch only puts the fingers down, one radius to each side of the pointer, and does
    // not widen them yet.
    EXPECT_FLOAT_EQ(Spread(), 2 * InputSystem::kWheelPinchRadius);
    EXPECT_EQ((input.touches()[0].position + input.touches()[1].position) / 2, (Vector2{400, 300}));
    Frames();
    // Both notches of this frame count, and each moves both fingers, so the spread grows by four
    // steps.
    EXPECT_FLOAT_EQ(Spread(), 2 * (InputSystem::kWheelPinchRadius + 2 * InputSystem::kWheelPinchStep));
    Frames();
    // Thirty notches inward stop at the smallest radius, so the fingers neither meet nor cross.
    EXPECT_FLOAT_EQ(Spread(), 2 * InputSystem::kWheelPinchMinRadius);
    Frames();
    EXPECT_EQ(Phases(), (std::vector{TouchPhase::Ended, TouchPhase::Ended}));
}

TEST_F(TouchTest, WithoutTheModifierThereIsNoSecondFinger) {
    // With Alt as the modifier, Ctrl no longer pinches: the drag stays one touch and the wheel
    // notch arrives as ordinary scrolling.
    input.SetPinchModifier(ModAlt);
    script.KeyDown(Key::LeftCtrl).PressAt({400, 300}).MoveTo({450, 300}).Scroll({0, 1}).NextFrame();
    Frames();
    EXPECT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.scrollDelta(), (Vector2{0, 1}));
}

TEST_F(TouchTest, PinchActionsSeeTheSecondContactComeAndGo) {
    auto& secondary = map.AddAction("SecondaryContact", ActionType::Button, Interaction::Press())
                          .AddBinding(InputBinding::SecondaryTouch());
    auto& secondaryPos = map.AddAction("SecondaryPosition", ActionType::Value).AddBinding(InputBinding::SecondaryTouchPosition());
    Record(secondary);
    map.Enable();
    // Press and move share a frame, so the mirrored finger is already there in frame 1, at 2 * 400
    // - 450 = 350.
    script.KeyDown(Key::LeftCtrl).PressAt({400, 300}).MoveTo({450, 300}).NextFrame().KeyUp(Key::LeftCtrl).NextFrame();
    Frames();
    EXPECT_EQ(secondaryPos.ReadValue<Vector2>(), (Vector2{350, 300}));
    Frames();
    EXPECT_EQ(journal, (std::vector<std::string>{"SecondaryContact:started@1", "SecondaryContact:performed@1",
                                                 "SecondaryContact:canceled@2"}));
}
