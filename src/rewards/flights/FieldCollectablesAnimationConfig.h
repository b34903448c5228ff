/*
 * Adapts the merge field's animation config to the interface that collect animations read, without
 * holding any settings of its own.
 */
#pragma once
#include "ui/collect/ICollectablesAnimationConfig.h"

namespace Orchardy::Scripts::MergeField { class IMergeFieldAnimationConfig; }

namespace Orchardy::Scripts::Rewards {

// Currency flights in windows move like the field's collectables.
class FieldCollectablesAnimationConfig final : public UI::ICollectablesAnimationConfig {
public:
    explicit FieldCollectablesAnimationConfig(const MergeField::IMergeFieldAnimationConfig& field) : _field(field) {}

    const Core::ScaleAnimationSettings& collectablesAppearing() const override;
    const Core::MoveAnimationSettings& collectablesFly() const override;

private:
    // Held by reference and not owned: the field's config must outlive this object.
    const MergeField::IMergeFieldAnimationConfig& _field;
};

} // namespace Orchardy::Scripts::Rewards
