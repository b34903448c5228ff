/*
 * Bypasses the base class's ReadFields and takes commitChapter alone, so this reader ignores the
 * element's other keys.
 */
#include "story/engine/UnknownStepData.h"

#include "story/engine/StepFields.h"

namespace Orchardy::Scripts::Story::StepControllers::Data {

void UnknownStepData::ReadFields(const StepFields& fields) {
    fields.Read("commitChapter", commitChapter);
}

} // namespace Orchardy::Scripts::Story::StepControllers::Data
