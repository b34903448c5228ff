#pragma once
#include "merge_field/model/BoosterFieldItem.h"

namespace Orchardy::Scripts::MergeField {

class ClonerBoosterFieldItem final : public BoosterFieldItem {
public:
    using BoosterFieldItem::BoosterFieldItem;
    // Works only on the item types its balance names.
    bool isWorking() const override { return !config().worksOnItemTypes.empty(); }
};

} // namespace Orchardy::Scripts::MergeField
