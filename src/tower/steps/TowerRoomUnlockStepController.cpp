#include "tower/steps/TowerRoomUnlockStepController.h"

#include "tower/model/ITowerService.h"

namespace Orchardy::Scripts::Tower {

// A room the tower does not know is logged by the tower and holds the
// chapter: nothing calls back.
void TowerRoomUnlockStepController::Execute(Action onComplete) {
    const EUnlockRoomResult result = _towerService->TryUnlockNewRoom(RoomUnlockRequestData{stepData->roomId, onComplete});
    if (result == EUnlockRoomResult::AlreadyUnlocked && onComplete) onComplete();
}

} // namespace Orchardy::Scripts::Tower
