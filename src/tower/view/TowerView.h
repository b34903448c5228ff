#pragma once
#include "ui/views/ViewBehaviour.h"

namespace Orchardy::Scripts::Tower {

class TowerClusterFxAnimator;
class TowerViewDdol;

// The tower scene's view. The room and cluster views reach the scene's one
// effects animator and the scene-persistent style store through it.
class TowerView : public Core::ViewBehaviour {
public:
    // Set in the scene.
    TowerClusterFxAnimator* towerClusterFxAnimator = nullptr;
    // Found or created at set-up; lives for the whole run.
    TowerViewDdol* ddolInstances = nullptr;
};

} // namespace Orchardy::Scripts::Tower
