/*
 * Gives field commands a common base that adds nothing to IFieldCommand.
 */
#pragma once
#include "merge_field/commands/IFieldCommand.h"

namespace Orchardy::Scripts::MergeField {

class FieldCommand : public IFieldCommand {};

} // namespace Orchardy::Scripts::MergeField
