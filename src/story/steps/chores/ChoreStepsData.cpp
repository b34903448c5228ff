/*
 * Fills the data of the chore and pot steps from a step's fields, running StepData's own reading
 * first and then matching each member to its key.
 */
#include "story/steps/chores/ChoreStepsData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void ChoreStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    // With the index below, this makes up fullChoreId(): day "d2" and index 1 give "d2_1".
    fields.Read("expectedDayId", expectedDayId);
    fields.Read("expectedChoreIndex", expectedChoreIndex);
}

void ChoreEnoughCoinsWaiterStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("expectedDayId", expectedDayId);
    fields.Read("expectedChoreIndex", expectedChoreIndex);
}

void ChoreFlaskWaiterStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("stage", stage);
}

void PotUnlockStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("potIndex", potIndex);
    fields.Read("potSkin", potSkin);
    fields.Read("delay", delay);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
