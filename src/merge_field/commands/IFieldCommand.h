#pragma once
#include "merge_field/commands/ICommand.h"

namespace Orchardy::Scripts::MergeField {

// A command that changes the merge field; the mini-merge board builds its own on the same base.
class IFieldCommand : public ICommand {};

} // namespace Orchardy::Scripts::MergeField
