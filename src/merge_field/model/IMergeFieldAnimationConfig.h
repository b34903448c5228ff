/*
 * Declares a read-only set of getters through which animation timings and effect addresses are
 * reached without the rest of the field configuration. MergeFieldConfig implements it by returning
 * references to its own private members. Such a reference therefore stays valid only as long as
 * that object lives, and nothing is computed per call.
 */
#pragma once
#include <string>

namespace Orchardy::Scripts::Core {
// Forward declarations suffice because the getters return references; code that reads a setting's
// fields has to include its full header.
class AnimationSettings;
class MoveAnimationSettings;
class ScaleAnimationSettings;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::MergeField {

// The field's animation and effect settings as the field animator reads them.
// Effects and templates are content addresses; an empty one means "none".
class IMergeFieldAnimationConfig {
public:
    virtual ~IMergeFieldAnimationConfig() = default;
    virtual const Core::AnimationSettings& itemFlyingToCell() const = 0;
    virtual const Core::AnimationSettings& generatedItemFlyingToCell() const = 0;
    virtual const Core::ScaleAnimationSettings& generatedItemFlyingToCellPunch() const = 0;
    virtual const Core::AnimationSettings& itemFedToFlask() const = 0;
    virtual const Core::AnimationSettings& itemFollowingPointer() const = 0;
    virtual const Core::AnimationSettings& mergerResultAppearing() const = 0;
    virtual const Core::ScaleAnimationSettings& collectablesAppearing() const = 0;
    virtual const Core::MoveAnimationSettings& collectablesFly() const = 0;
    // MergeFieldConfig answers this from _collectableAmountTextConfig, read from the asset key
    // "collectableAmountTextConfig", so the names differ.
    virtual const std::string& collectablesTextConfig() const = 0;
    virtual const Core::ScaleAnimationSettings& pingItem() const = 0;
    virtual const std::string& splitterSlashPs() const = 0;
    virtual const std::string& splitterSlashImpactPs() const = 0;
    virtual const std::string& clonerBeamPs() const = 0;
    virtual const std::string& clonerRingPs() const = 0;
    virtual const std::string& generatedItemPs() const = 0;
    virtual const std::string& mergeItemsVfx() const = 0;
    virtual const std::string& newGeneratorVfxPrefab() const = 0;
    virtual const std::string& brewSkipperBoosterAnimator() const = 0;
    virtual const Core::ScaleAnimationSettings& pingSelector() const = 0;
};

} // namespace Orchardy::Scripts::MergeField
