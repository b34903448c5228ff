/*
 * Reports the booster as working only when its configured time skip is above zero seconds.
 */
#pragma once
#include "merge_field/model/BoosterFieldItem.h"

namespace Orchardy::Scripts::MergeField {

class BrewSkipperBoosterFieldItem final : public BoosterFieldItem {
public:
    using BoosterFieldItem::BoosterFieldItem;
    bool isWorking() const override { return config().timeSkipSec > 0; }
};

} // namespace Orchardy::Scripts::MergeField
