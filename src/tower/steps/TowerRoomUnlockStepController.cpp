#include "tower/steps/TowerRoomUnlockStepController.h"

#include "tower/model/ITowerService.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Orchardy::Scripts::Tower {

// A room the tower does not know would never call back and would hold every
// event queued behind the chapter: the step fails instead, so the chapter
// ends, the queue moves on and the next start resumes at this step.
void TowerRoomUnlockStepController::Execute(Action onComplete) {
    const EUnlockRoomResult result = _towerService->TryUnlockNewRoom(RoomUnlockRequestData{stepData->roomId, onComplete});
    if (result == EUnlockRoomResult::AlreadyUnlocked && onComplete) onComplete();
    if (result == EUnlockRoomResult::RoomNotFound)
        FailExecution(std::make_exception_ptr(std::runtime_error(
            fmt::format("TowerRoomUnlockStep {}: the tower has no room '{}'", stepData->id, stepData->roomId))));
}

} // namespace Orchardy::Scripts::Tower
