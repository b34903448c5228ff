#pragma once
#include "merge_field/production/IProductPicker.h"

namespace Orchardy::Scripts::MergeField {

// Orders-helper generators lean toward what the open orders still lack.
class IOrdersHelperFilterService : public IProductPicker {};

} // namespace Orchardy::Scripts::MergeField
