#pragma once
// The tower step records are the story's; reward payments build them from here.
#include "story/steps/TowerStylingStepData.h"
