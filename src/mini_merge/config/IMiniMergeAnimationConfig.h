/*
 * Declares read access to a board's animation settings and a plain struct that stores the same
 * values with defaults. A skin implements the interface by returning members of its block. The
 * getters for settings and texts return references, so the implementing object must outlive their
 * use.
 */
#pragma once
#include "core/extensions/AnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"

#include <string>

namespace Orchardy::Scripts::MiniMerge {

// The board's animation settings as its views read them.
class IMiniMergeAnimationConfig {
public:
    virtual ~IMiniMergeAnimationConfig() = default;
    virtual const Core::AnimationSettings& itemFlyingToCell() const = 0;
    virtual const Core::AnimationSettings& generatedItemFlyingToCell() const = 0;
    virtual const Core::ScaleAnimationSettings& generatedItemFlyingToCellPunch() const = 0;
    virtual const Core::AnimationSettings& itemFollowingPointer() const = 0;
    virtual const Core::AnimationSettings& mergerResultAppearing() const = 0;
    virtual const Core::ScaleAnimationSettings& pingItem() const = 0;
    virtual const Core::ScaleAnimationSettings& pingSelector() const = 0;
    // Content addresses of effect templates; empty for none.
    virtual const std::string& generatedItemPs() const = 0;
    virtual const std::string& mergeItemsVfx() const = 0;
    virtual const Core::AnimationSettings& collectSpread() const = 0;
    virtual const Core::AnimationSettings& collectFly() const = 0;
    // May be 0; the skin reader rejects negative counts only.
    virtual int collectCopies() const = 0;
    virtual float collectCopyScale() const = 0;
    virtual float collectSpreadDistance() const = 0;
    virtual float collectFlyStagger() const = 0;
    virtual float collectFadeDuration() const = 0;
};

// The values behind IMiniMergeAnimationConfig, as a skin stores them.
struct MiniMergeAnimationBlock {
    // Members without an initialiser start as their own type's default constructor leaves them,
    // and the reader fills them from the skin's text.
    Core::AnimationSettings itemFlyingToCell;
    Core::AnimationSettings generatedItemFlyingToCell;
    Core::ScaleAnimationSettings generatedItemFlyingToCellPunch;
    Core::AnimationSettings itemFollowingPointer;
    Core::AnimationSettings mergerResultAppearing;
    Core::ScaleAnimationSettings pingItem;
    Core::ScaleAnimationSettings pingSelector;
    std::string generatedItemPs;
    std::string mergeItemsVfx;
    Core::AnimationSettings collectSpread;
    Core::AnimationSettings collectFly;
    // These defaults repeat the fallbacks in the skin reader's ReadAnimation (3, 0.5, 0.5, 0.05,
    // 0.3). Change both together, or a skin built in code will differ from one read from text
    // without these keys.
    int collectCopies = 3;
    float collectCopyScale = 0.5f;
    float collectSpreadDistance = 0.5f;
    float collectFlyStagger = 0.05f;
    float collectFadeDuration = 0.3f;
};

} // namespace Orchardy::Scripts::MiniMerge
