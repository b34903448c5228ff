/*
 * Fills a camera focus step from its stored fields: the common ones first, then the target's name,
 * the jump flag and the duration.
 */
#include "story/steps/TowerCameraFocusStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void TowerCameraFocusStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("targetName", targetName);
    fields.Read("isImmediately", isImmediately);
    fields.Read("duration", duration);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
