/*
 * Plays scripted mouse, key, scroll and touch events into input actions, then checks what the
 * actions answer when polled and which phases they report. Queued events wait until Frames steps
 * the loop, and NextFrame in the script decides which step sees them. Record writes the phases
 * into the shared journal with their frame number, and a fresh loop makes the first step frame 1.
 */
#include "InputHarness.h"

using namespace platform;
using namespace platform::input;
using Journal = std::vector<std::string>;

class ActionTest : public InputHarness {};

// The press lands in frame 1 and the release in frame 3, so IsPressed holds through frame 2 while
// WasPressedThisFrame is true in frame 1 alone.
TEST_F(ActionTest, ButtonReportsPressAndReleaseAndIsPolled) {
    auto& tap = map.AddAction("Tap").AddBinding(InputBinding::Mouse(MouseButton::Left));
    Record(tap);
    map.Enable();

    script.PressAt({10, 10}).NextFrame(2).Release().NextFrame();
    Frames();
    EXPECT_TRUE(tap.IsPressed());
    EXPECT_TRUE(tap.WasPressedThisFrame());
    EXPECT_FLOAT_EQ(tap.ReadValue<float>(), 1.0f);
    Frames();
    EXPECT_TRUE(tap.IsPressed());
    EXPECT_FALSE(tap.WasPressedThisFrame());
    Frames();
    EXPECT_FALSE(tap.IsPressed());
    EXPECT_TRUE(tap.WasReleasedThisFrame());
    EXPECT_EQ(journal, (Journal{"Tap:started@1", "Tap:performed@1", "Tap:canceled@3"}));
}

TEST_F(ActionTest, PressAndReleaseInOneFrameAreBothReported) {
    auto& tap = map.AddAction("Tap").AddBinding(InputBinding::Mouse(MouseButton::Left));
    auto& select = map.AddAction("Select", ActionType::Button, Interaction::Release())
                       .AddBinding(InputBinding::Mouse(MouseButton::Left));
    Record(tap);
    Record(select);
    map.Enable();
    script.PressAt({5, 5}).Release();
    Frames();
    // Both events fall in frame 1, so the button ends it up and just the per-frame flags still
    // show the tap.
    EXPECT_FALSE(tap.IsPressed());
    EXPECT_TRUE(tap.WasPressedThisFrame());
    EXPECT_TRUE(tap.WasReleasedThisFrame());
    EXPECT_TRUE(select.WasPerformedThisFrame());
    // The press reaches Tap and then Select before the release is handled, which gives the first
    // three entries; the release gives the last two.
    EXPECT_EQ(journal, (Journal{"Tap:started@1", "Tap:performed@1", "Select:started@1", "Tap:canceled@1",
                                "Select:performed@1"}));
}

TEST_F(ActionTest, InteractionsTurnTimingIntoPhases) {
    struct Case {
        const char* name;
        Interaction interaction;
        // Frames the button is held, then released, for each press; -1 ends.
        std::vector<int> script;
        Journal expected;
    };
    // A press at frame p is released at p + held, and the next one comes two frames later. The
    // triple tap presses at 1, 5 and 9 and performs on its third release, at 11. The tap held for
    // 20 frames is canceled at 14, before its release at 21.
    const std::vector<Case> cases = {
        {"release", Interaction::Release(), {3}, {"A:started@1", "A:performed@4"}},
        // 0.4 s hold = 24 frames after the press frame.
        {"hold reached", Interaction::Hold(0.4f), {30}, {"A:started@1", "A:performed@25", "A:canceled@31"}},
        {"hold let go early", Interaction::Hold(0.4f), {10}, {"A:started@1", "A:canceled@11"}},
        {"triple tap", Interaction::MultiTap(3), {2, 2, 2}, {"A:started@1", "A:performed@11"}},
        {"tap held too long", Interaction::MultiTap(3), {20}, {"A:started@1", "A:canceled@14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputActionMap local(input, c.name);
        auto& action = local.AddAction("A", ActionType::Button, c.interaction).AddBinding(InputBinding::Mouse(MouseButton::Left));
        journal.clear();
        connections.clear();
        Record(action);
        local.Enable();
        const int64_t base = loop.frameCount();
        for (const int held : c.script) {
            script.PressAt({1, 1}).NextFrame(held).Release().NextFrame(2);
        }
        // The longest script takes 32 frames (30 held, 2 after), so 40 steps use it up and the
        // next case starts with the button up.
        Frames(40);
        // Frame numbers relative to the case's first frame.
        Journal relative;
        for (const std::string& line : journal) {
            const auto at = line.find('@');
            // The loop keeps counting across cases: with a base of 40, "A:started@41" becomes
            // "A:started@1".
            relative.push_back(line.substr(0, at + 1) + std::to_string(std::stoll(line.substr(at + 1)) - base));
        }
        EXPECT_EQ(relative, c.expected);
    }
}

TEST_F(ActionTest, MultiTapCancelsWhenTheNextTapIsLate) {
    auto& triple = map.AddAction("Triple", ActionType::Button, Interaction::MultiTap(3, 0.5f))
                       .AddBinding(InputBinding::Mouse(MouseButton::Left));
    Record(triple);
    map.Enable();
    // Two quick taps, then a pause of 0.6 s, then three quick taps.
    script.PressAt({1, 1}).NextFrame().Release().NextFrame().PressAt({1, 1}).NextFrame().Release().NextFrame(36);
    for (int i = 0; i < 3; ++i) script.PressAt({1, 1}).NextFrame().Release().NextFrame();
    Frames(50);
    // The second tap is released at frame 4. The 0.5 s gap is 30 frames, so the cancel comes at
    // 35, the first frame past it. The press at 40 starts a new count, which needs its own three
    // releases, at 41, 43 and 45.
    EXPECT_EQ(journal, (Journal{"Triple:started@1", "Triple:canceled@35", "Triple:started@40", "Triple:performed@45"}));
}

TEST_F(ActionTest, KeysWithModifiersNeedThemHeldAtThePress) {
    auto& undo = map.AddAction("Undo").AddBinding(InputBinding::KeyPress(Key::Z, ModCtrl));
    auto& plain = map.AddAction("Plain").AddBinding(InputBinding::KeyPress(Key::Z));
    Record(undo);
    map.Enable();
    script.KeyDown(Key::Z).NextFrame().KeyUp(Key::Z).NextFrame();
    script.KeyDown(Key::LeftCtrl).KeyDown(Key::Z).NextFrame().KeyUp(Key::Z).KeyUp(Key::LeftCtrl).NextFrame();
    Frames();
    EXPECT_TRUE(plain.IsPressed());
    EXPECT_FALSE(undo.IsPressed());
    Frames(3);
    // Ctrl and Z go down in frame 3 and up in frame 4; the bare Z of frame 1 leaves no entry for
    // Undo.
    EXPECT_EQ(journal, (Journal{"Undo:started@3", "Undo:performed@3", "Undo:canceled@4"}));
    EXPECT_TRUE(input.WasKeyReleasedThisFrame(Key::LeftCtrl));
}

TEST_F(ActionTest, ValueActionsFollowPositionAndScroll) {
    auto& position = map.AddAction("Position", ActionType::Value).AddBinding(InputBinding::MousePosition());
    auto& wheel = map.AddAction("Wheel", ActionType::Value).AddBinding(InputBinding::ScrollWheel({0, 120}));
    Record(wheel);
    int moves = 0;
    auto c = position.performed.Connect([&](const ActionContext&) { ++moves; });
    map.Enable();

    script.MoveTo({100, 50}).MoveTo({120, 60}).NextFrame().Scroll({0, 1}).NextFrame().NextFrame();
    Frames();
    EXPECT_EQ(position.ReadValue<Vector2>(), (Vector2{120, 60}));
    // Both moves fall in frame 1: performed fires for each, while ReadValue gives the last
    // position.
    EXPECT_EQ(moves, 2);
    Frames();
    // One scroll step times the binding's 120. The value lasts for frame 2 only, and its return to
    // zero in frame 3 is reported as the cancel.
    EXPECT_EQ(wheel.ReadValue<Vector2>(), (Vector2{0, 120}));
    Frames();
    EXPECT_EQ(wheel.ReadValue<Vector2>(), (Vector2{0, 0}));
    EXPECT_EQ(journal, (Journal{"Wheel:started@2", "Wheel:performed@2", "Wheel:canceled@3"}));
}

TEST_F(ActionTest, DisabledMapsHearNothingAndDisablingCancels) {
    auto& tap = map.AddAction("Tap").AddBinding(InputBinding::Mouse(MouseButton::Left));
    auto& position = map.AddAction("Position", ActionType::Value).AddBinding(InputBinding::MousePosition());
    Record(tap);
    script.PressAt({10, 10}).NextFrame().Release().NextFrame();
    Frames(2);
    EXPECT_TRUE(journal.empty());

    map.Enable();
    EXPECT_EQ(position.ReadValue<Vector2>(), (Vector2{10, 10})); // picked up on enable
    script.PressAt({10, 10}).NextFrame();
    Frames();
    // No frame is stepped before the journal is checked, so the cancel comes from within Disable,
    // still in frame 3.
    map.Disable();
    EXPECT_EQ(tap.phase(), ActionPhase::Disabled);
    EXPECT_FALSE(tap.IsPressed());
    EXPECT_EQ(journal, (Journal{"Tap:started@3", "Tap:performed@3", "Tap:canceled@3"}));

    // Enabled again while the button is still held: held, but no new press.
    map.Enable();
    EXPECT_TRUE(tap.IsPressed());
    script.Release().NextFrame();
    Frames();
    EXPECT_FALSE(tap.IsPressed());
    // The release in frame 4 adds no canceled entry, just as enabling during the hold added no
    // started one.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ActionTest, MouseAndTouchBindingsOnOneActionDoNotDoubleReport) {
    auto& contact = map.AddAction("Contact", ActionType::Button, Interaction::Press())
                        .AddBinding(InputBinding::PrimaryTouch())
                        .AddBinding(InputBinding::Mouse(MouseButton::Left));
    Record(contact);
    map.Enable();
    script.PressAt({3, 3}).NextFrame().Release().NextFrame();
    script.FingerDown(7, {50, 50}).NextFrame().FingerUp(7).NextFrame();
    Frames(4);
    // The mouse is down in frame 1 and up in frame 2, the finger down in 3 and up in 4; each
    // contact gives one set of phases.
    EXPECT_EQ(journal, (Journal{"Contact:started@1", "Contact:performed@1", "Contact:canceled@2", "Contact:started@3",
                                "Contact:performed@3", "Contact:canceled@4"}));
}
