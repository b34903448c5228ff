/*
 * Gives input tests a loop that moves only when stepped, so scripted events and the phases they
 * cause land on exact frame numbers.
 */
#pragma once
#include "platform/core/FrameLoop.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A scripted device on a 60 fps stepped loop, and a journal of the phases an
// action reports ("started@1" = started in frame 1).
class InputHarness : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int n = 1) { loop.Step(n, kFrame); }

    // The callbacks refer to the action and read the frame count when a phase fires; several
    // recorded actions share one journal, in the order they report.
    void Record(platform::input::InputAction& action) {
        const auto note = [this, &action](const char* what) {
            return [this, what, &action](const platform::input::ActionContext&) {
                journal.push_back(action.name() + ":" + what + "@" + std::to_string(loop.frameCount()));
            };
        };
        connections.push_back(action.started.Connect(note("started")));
        connections.push_back(action.performed.Connect(note("performed")));
        connections.push_back(action.canceled.Connect(note("canceled")));
    }

    // Declaration order matters: input is built from script and loop, and map from input. Teardown
    // runs in reverse, so connections go first.
    platform::FrameLoop loop;
    platform::input::ScriptedInputBackend script;
    platform::input::InputSystem input{script, loop, {800, 600}};
    platform::input::InputActionMap map{input, "Test"};
    std::vector<std::string> journal;
    std::vector<platform::scene::Connection> connections;
};
