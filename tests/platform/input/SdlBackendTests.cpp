/*
 * Feeds hand-built SDL events to the input backend and checks what comes out. The first test uses
 * the backend alone: HandleEvent says whether an event was taken, and Poll hands over the queued
 * results in order. The second puts an InputSystem and a frame loop on top and reads the text
 * edits of a single frame.
 */
#include "platform/input/SdlInputBackend.h"

#include "platform/core/FrameLoop.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::input;
using Type = InputEvent::Type;

// Without a window the backend converts against the size it was given, so
// the conversion can be checked with hand-made SDL events and no display.
TEST(SdlInputBackend, ConvertsToBottomLeftPixelsAndDropsWhatIsNotInput) {
    SdlInputBackend backend(nullptr, {800, 600});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    EXPECT_TRUE(backend.HandleEvent(e));

    // SDL_Event is a union, so it is zeroed between kinds; otherwise bytes of the last event would
    // be read as fields of the next.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID; // SDL's copy of a finger
    EXPECT_FALSE(backend.HandleEvent(e));

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 42;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    EXPECT_TRUE(backend.HandleEvent(e));

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_LEFT;
    EXPECT_TRUE(backend.HandleEvent(e));
    e.key.keysym.sym = SDLK_CAPSLOCK;
    // This key and the touch-made motion above are refused, so six events leave four results.
    EXPECT_FALSE(backend.HandleEvent(e));

    e = {};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(backend.HandleEvent(e));

    std::vector<InputEvent> out;
    backend.Poll(out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, Type::MouseDown);
    // SDL counts y down from the top: 600 - 50 = 550.
    EXPECT_EQ(out[0].position, (Vector2{100, 550}));
    EXPECT_EQ(out[1].type, Type::FingerDown);
    EXPECT_EQ(out[1].finger, 42);
    // SDL gives finger positions as fractions of the window: 0.25 * 800 = 200 and (1 - 0.75) * 600
    // = 150.
    EXPECT_EQ(out[1].position, (Vector2{200, 150}));
    EXPECT_EQ(out[2].key, Key::LeftArrow);
    // A flipped wheel reports the opposite sign, so 1.5 arrives as -1.5.
    EXPECT_EQ(out[3].delta, (Vector2{0, -1.5f}));

    out.clear();
    backend.Poll(out);
    EXPECT_TRUE(out.empty());
}

// Composed text and held editing keys come through in order, as the text
// field reads them from the input system.
TEST(SdlInputBackend, TextInputAndRepeatedEditingKeysBecomeTextEdits) {
    SdlInputBackend backend(nullptr, {800, 600});
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "Pé", sizeof(e.text.text));
    EXPECT_TRUE(backend.HandleEvent(e));
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(backend.HandleEvent(e));
    // A held key repeats as further key-down events, and each must delete once more, hence two
    // Backspace edits below.
    e.key.repeat = 1;
    EXPECT_TRUE(backend.HandleEvent(e));
    e.key.repeat = 0;
    e.key.keysym.sym = SDLK_RETURN;
    EXPECT_TRUE(backend.HandleEvent(e));

    FrameLoop loop;
    InputSystem input(backend, loop, {800, 600});
    loop.Step(1);
    using Kind = TextEdit::Kind;
    const std::vector<TextEdit> expected{{Kind::Insert, "Pé"}, {Kind::Backspace, {}}, {Kind::Backspace, {}}, {Kind::Submit, {}}};
    EXPECT_EQ(std::vector<TextEdit>(input.textEdits().begin(), input.textEdits().end()), expected);
    loop.Step(1);
    EXPECT_TRUE(input.textEdits().empty()) << "a frame's typing is gone the next frame";
}
