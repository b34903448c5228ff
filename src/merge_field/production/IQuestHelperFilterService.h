#pragma once
#include "merge_field/production/IProductPicker.h"

namespace Orchardy::Scripts::MergeField {

// Quest-helper generators produce what the running quest asks for.
class IQuestHelperFilterService : public IProductPicker {};

} // namespace Orchardy::Scripts::MergeField
