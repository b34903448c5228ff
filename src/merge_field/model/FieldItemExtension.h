#pragma once
#include "merge_field/model/FieldItemState.h"

#include <optional>

namespace Orchardy::Scripts::MergeField {

class FieldItem;

class FieldItemExtension {
public:
    // The saved form: the id, a generator's charges and timers (a stopped timer
    // gives unset dates), a bubble's remaining seconds. Null gives none.
    static std::optional<FieldItemState> ToState(const FieldItem* item);
};

} // namespace Orchardy::Scripts::MergeField
