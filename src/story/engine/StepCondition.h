#pragma once
#include "story/engine/SceneName.h"

#include <map>

namespace Orchardy::Scripts::Story {

// Interaction: taps and drags on the game world; EventSystem: the UI.
enum class EInputType { Interaction = 0, EventSystem = 1 };
enum class EAlterAction { Block = 0, Unblock = 1 };

// What a step needs before it executes. BaseScene here means "the scene of
// the previous condition", so authors write a scene only where it changes.
struct StepCondition {
    SceneName sceneName = SceneName::BaseScene;
    std::map<EInputType, EAlterAction> inputAlterationData;
};

} // namespace Orchardy::Scripts::Story
