/*
 * Fills a room unlock step from its stored fields, the common ones first and then the room's id.
 */
#include "story/steps/TowerRoomUnlockStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void TowerRoomUnlockStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("roomId", roomId);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
