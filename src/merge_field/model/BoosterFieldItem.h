#pragma once
#include "merge_field/BoosterConfig.h"
#include "merge_field/model/FieldItem.h"

namespace Orchardy::Scripts::MergeField {

// A booster on the field; the kinds below say whether their balance lets them work.
class BoosterFieldItem : public FieldItem {
public:
    BoosterFieldItem(ItemDescriptor descriptor, HexCoordinates coordinates, BoosterConfig config)
        : FieldItem(std::move(descriptor), coordinates), _config(std::move(config)) {}

    const BoosterConfig& config() const { return _config; }
    virtual bool isWorking() const { return false; }

private:
    BoosterConfig _config;
};

} // namespace Orchardy::Scripts::MergeField
