/*
 * Answers both animation settings straight from the field's config on every call, so currency
 * flights in windows follow the values the field itself uses.
 */
#include "rewards/flights/FieldCollectablesAnimationConfig.h"

#include "merge_field/model/IMergeFieldAnimationConfig.h"

namespace Orchardy::Scripts::Rewards {

const Core::ScaleAnimationSettings& FieldCollectablesAnimationConfig::collectablesAppearing() const {
    return _field.collectablesAppearing();
}

const Core::MoveAnimationSettings& FieldCollectablesAnimationConfig::collectablesFly() const {
    return _field.collectablesFly();
}

} // namespace Orchardy::Scripts::Rewards
