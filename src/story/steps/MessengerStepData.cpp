/*
 * Fills a messenger step from its stored fields, the common step fields first and then the
 * scenario id.
 */
#include "story/steps/MessengerStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void MessengerStepData::ReadFields(const StepFields& fields) {
    StepData::ReadFields(fields);
    fields.Read("scenarioId", scenarioId);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
