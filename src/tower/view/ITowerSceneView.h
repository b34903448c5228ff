#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Tower {

// What the tower screen and the story's tower steps need of the tower's own
// view: its set-up when the scene starts and the intro sequence.
class ITowerSceneView {
public:
    virtual ~ITowerSceneView() = default;

    virtual void Setup() = 0;
    virtual task::Task<void> PlayTowerIntro() = 0;
};

} // namespace Orchardy::Scripts::Tower
