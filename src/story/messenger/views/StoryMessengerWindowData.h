#pragma once
#include "story/messenger/StoryMessengerScenario.h"

#include "core/windows/WindowData.h"

namespace Orchardy::Scripts::Story::Messenger {

// The messenger window shows the scenario's messages one after another and
// closes itself once the player has read or skipped them.
struct StoryMessengerWindowData : Core::WindowData {
    StoryMessengerWindowData() = default;
    explicit StoryMessengerWindowData(StoryMessengerScenario scenario) : storyMessengerScenario(std::move(scenario)) {}

    StoryMessengerScenario storyMessengerScenario;
};

} // namespace Orchardy::Scripts::Story::Messenger
